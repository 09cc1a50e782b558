// The program stands on its front end and the scripted runs.
#include "DesktopRun.h"
#include "gui/mainwindow/MainWindow.h"
#include "scripted/UnattendedUser.h"
