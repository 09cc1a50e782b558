// The X server behind Qt's xcb platform, for the few requests Qt has no call for. Only
// built where libxcb is found; every caller checks for a null connection (Wayland,
// offscreen).
#pragma once

#include <xcb/xcb.h>

#include <string_view>

class QWidget;

// Qt's own connection, or nullptr when Qt does not run on X11.
xcb_connection_t* x11Connection();
// The screen's root window, where window-manager requests go.
xcb_window_t x11RootWindow(xcb_connection_t* connection);
// The atom of that name, interned once per call; XCB_ATOM_NONE when the server refuses.
xcb_atom_t x11Atom(xcb_connection_t* connection, std::string_view name);

// Writes the window's properties with `write` now, if it has its native window, and again
// just before each showing and each new native window: Qt writes its own hints then, over
// ours, while the window is still unmapped.
void keepWrittenBeforeShowing(QWidget& window, void (*write)(QWidget&));
