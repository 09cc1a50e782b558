// The angle form of an include that runs back up.
#include <app/DorvaneCore.h>
