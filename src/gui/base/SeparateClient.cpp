/*
 * Makes a window the leader of its own X window group. showAsSeparateClient hands leadOwnGroup to
 * keepWrittenBeforeShowing, which decides when it runs; since it can run many times on one window,
 * it starts from the current hints each time.
 */
#include "gui/base/SeparateClient.h"

#include <QGuiApplication>
#include <QWidget>

#if DORVANE_HAVE_XCB
#include "gui/base/X11Display.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace {

#if DORVANE_HAVE_XCB
// WM_HINTS as window managers read it: nine 32-bit values, the group last.
constexpr std::size_t kHintsLength = 9;
constexpr std::size_t kHintsGroupIndex = 8;
constexpr std::uint32_t kWindowGroupHint = 1u << 6;

void leadOwnGroup(QWidget& window) {
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    std::array<std::uint32_t, kHintsLength> hints{};
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kHintsLength),
        nullptr);
    if (reply != nullptr) {
        // The reply's length is in bytes. A shorter property, say 8 values or 32 bytes, fills the
        // first 8 and leaves the rest zero; a missing one leaves them all zero.
        const auto length = std::min<std::size_t>(
            static_cast<std::size_t>(xcb_get_property_value_length(reply)) / 4, kHintsLength);
        std::memcpy(hints.data(), xcb_get_property_value(reply), length * 4);
        std::free(reply);
    }
    // The first value holds flags saying which fields count. Or-ing the group bit in keeps the
    // other hints valid, and without it the group field would be ignored.
    hints[0] |= kWindowGroupHint;
    hints[kHintsGroupIndex] = id;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS,
                        32, static_cast<std::uint32_t>(hints.size()), hints.data());
    if (const xcb_atom_t leader = x11Atom(connection, "WM_CLIENT_LEADER");
        leader != XCB_ATOM_NONE) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, leader, XCB_ATOM_WINDOW, 32, 1,
                            &id);
    }
    xcb_flush(connection);
}

#endif

} // namespace

void showAsSeparateClient(QWidget& window) {
#if DORVANE_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        keepWrittenBeforeShowing(window, leadOwnGroup);
    }
#else
    static_cast<void>(window);
#endif
}
