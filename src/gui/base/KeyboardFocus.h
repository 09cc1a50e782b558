// Giving a window the keyboard without asking the window manager to bring it to the front.
#pragma once

class QWidget;

// On X11 the input focus is set on the window directly, so that a window manager that raises
// what it activates (xfwm4 does) leaves the stacking as it is; elsewhere the window is
// activated.
void giveKeyboardTo(QWidget& window);
