// The Qt front end reaching into the Windows one.
#include "gui-win32/Win32MainWindow.h"
