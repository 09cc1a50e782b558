// Includes of the own layer and the layers below it.
#pragma once

#include "cards/Card.h"
#include "common/Regex.h"
#include "monitor/TableMonitor.h"
