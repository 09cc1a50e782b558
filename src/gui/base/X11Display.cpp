/*
 * Reaches the X server through Qt's own connection and keeps window properties in place when Qt
 * rewrites them. The connection belongs to Qt, so callers must not close it.
 * keepWrittenBeforeShowing writes once if it can, then leaves the rest to an event filter on the
 * window.
 */
#include "gui/base/X11Display.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <cstdint>
#include <cstdlib>

xcb_connection_t* x11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t x11RootWindow(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t x11Atom(xcb_connection_t* connection, std::string_view name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr);
    if (reply == nullptr) {
        return XCB_ATOM_NONE;
    }
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

namespace {

class PropertyKeeper : public QObject {
public:
    // The window is the parent, so the keeper is deleted with it and needs no other owner.
    PropertyKeeper(QWidget& window, void (*write)(QWidget&)) : QObject(&window), m_write(write) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) {
            auto* window = static_cast<QWidget*>(watched);
            // A writer that calls winId() would force a native window into being, so it runs only
            // when one exists.
            if (window->testAttribute(Qt::WA_WState_Created)) {
                m_write(*window);
            }
        }
        // The event is only observed; returning true would keep it from the window.
        return false;
    }

private:
    void (*m_write)(QWidget&);
};

} // namespace

void keepWrittenBeforeShowing(QWidget& window, void (*write)(QWidget&)) {
    window.installEventFilter(new PropertyKeeper(window, write));
    if (window.testAttribute(Qt::WA_WState_Created)) {
        write(window);
    }
}
