// Includes of the own layer and the layers below it, in both forms.
#pragma once

#include "cards/Card.h"
#include "common/Regex.h"
#include "monitor/TableMonitor.h"
#include <common/IniFile.h>
#include <nlohmann/json.hpp>
