// The Qt program reaching into the Windows front end.
#include "gui-win32/Win32MainWindow.h"
