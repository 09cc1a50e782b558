// Windows that belong to another one: the charts the settings dialog opens, the session
// window of the main window. They open beside their window rather than over its controls,
// and the window manager keeps them in front of it.
#pragma once

class QWidget;

// Shows the window beside the anchor (placed anew each time it opens; its size is kept
// once the user or its layout has set one), in front of the anchor, active.
void ShowBeside(QWidget& window, QWidget& anchor);
