// The Windows front end reaching into the Qt one.
#include "gui/mainwindow/MainWindow.h"
