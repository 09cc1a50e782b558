// Windows that belong to another one: the charts the settings dialog opens, the session
// window of the main window. They open beside their window rather than over its controls,
// and the window manager keeps them in front of it.
#pragma once

#include <initializer_list>

class QWidget;

// Shows the window beside the anchor (placed anew each time it opens; its size is kept
// once the user or its layout has set one), in front of the anchor, active. It opens on the
// main window's screen and clear of the main window and of the other windows named, those
// showing, wherever the screen has room.
void showBeside(QWidget& window, QWidget& anchor, const QWidget* mainWindow = nullptr,
                std::initializer_list<const QWidget*> alsoClear = {});

// Only the placing: moves a hidden window beside the anchor by the same rule (its size set
// by its layout unless the user or its layout has set one); a showing window stays put.
void placeBeside(QWidget& window, const QWidget& anchor, const QWidget* mainWindow = nullptr,
                 std::initializer_list<const QWidget*> alsoClear = {});
