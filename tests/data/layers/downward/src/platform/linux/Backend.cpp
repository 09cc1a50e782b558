// The backend stands on the core.
#include "app/DorvaneCore.h"
#include "platform/SystemBackend.h"
#include <sys/stat.h>
