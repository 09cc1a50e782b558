// An include that runs back up: common stands below monitor.
#pragma once

#include "monitor/TableMonitor.h"
