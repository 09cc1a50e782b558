/*
 * Sets the X input focus directly when there is an X connection and the window already has its
 * native window; otherwise it falls back to Qt's activation.
 */
#include "gui/base/KeyboardFocus.h"

#include <QWidget>

#if DORVANE_HAVE_XCB
#include "gui/base/X11Display.h"
#endif

void giveKeyboardTo(QWidget& window) {
#if DORVANE_HAVE_XCB
    if (xcb_connection_t* connection = x11Connection();
        connection != nullptr && window.testAttribute(Qt::WA_WState_Created)) {
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT,
                            static_cast<xcb_window_t>(window.winId()), XCB_CURRENT_TIME);
        xcb_flush(connection);
        return;
    }
#endif
    window.activateWindow();
}
