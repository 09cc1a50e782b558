/*
 * Turns a Hotkey into an X keycode and modifier mask, grabs that pair on the root window and
 * reports presses through activated. The constructor hooks the object into the application's
 * native event stream, so the application object must exist before it and outlive it. grab()
 * records a shortcut in m_grabs only once the grab is complete; nativeEventFilter matches key
 * events against that list and keeps each entry's press state there, and the destructor releases
 * what the list holds.
 */
#include "gui/base/GlobalHotkeys.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>

#if DORVANE_HAVE_XCB
#include "gui/base/X11Display.h"
#endif

namespace {

#if DORVANE_HAVE_XCB
// The X keysym of a key; letters by their lower-case keysym, which the keyboard map lists
// first. 0 for none.
std::uint32_t keysymOf(HotkeyKey key) {
    // Letters and digits are compared by their character codes, so 'C' (67) becomes 67 - 65 + 97 =
    // 99, which is 'c'.
    const auto code = static_cast<unsigned>(key);
    if (code >= 'A' && code <= 'Z') {
        return code - 'A' + 'a';
    }
    if (code >= '0' && code <= '9') {
        return code;
    }
    if (const int number = hotkeyFunctionNumber(key); number != 0) {
        // The function keys have consecutive keysyms from F1 on: number 5 gives 0xffbe + 4 =
        // 0xffc2.
        return 0xffbeu + static_cast<std::uint32_t>(number - 1);
    }
    switch (key) {
    case HotkeyKey::Space:
        return 0x0020;
    case HotkeyKey::Insert:
        return 0xff63;
    case HotkeyKey::Delete:
        return 0xffff;
    case HotkeyKey::Home:
        return 0xff50;
    case HotkeyKey::End:
        return 0xff57;
    case HotkeyKey::PageUp:
        return 0xff55;
    case HotkeyKey::PageDown:
        return 0xff56;
    case HotkeyKey::Left:
        return 0xff51;
    case HotkeyKey::Up:
        return 0xff52;
    case HotkeyKey::Right:
        return 0xff53;
    case HotkeyKey::Down:
        return 0xff54;
    case HotkeyKey::Pause:
        return 0xff13;
    default:
        return 0;
    }
}

// The first key of the keyboard that carries the keysym unshifted; 0 for none.
std::uint8_t keycodeOf(xcb_connection_t* connection, std::uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // Both ends of the keycode range count, hence the + 1: 8 to 255 makes 248 keycodes, which
    // still fits the 8-bit request field.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection,
        xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count)),
        nullptr);
    if (mapping == nullptr) {
        return 0;
    }
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perKeycode = mapping->keysyms_per_keycode;
    std::uint8_t found = 0;
    for (int i = 0; i < count && found == 0; ++i) {
        // The reply is one flat table with perKeycode entries for each key, the unshifted one
        // first. With 7 per key, the key at i = 2 starts at entry 14.
        if (perKeycode > 0 && keysyms[i * perKeycode] == keysym) {
            found = static_cast<std::uint8_t>(setup->min_keycode + i);
        }
    }
    // keysyms points into the reply, so the reply is freed only after the search.
    std::free(mapping);
    return found;
}

// Alt is taken to be Mod1 and the Win key Mod4, the usual X layout; the server's modifier map is
// not consulted.
std::uint16_t x11Modifiers(unsigned modifiers) {
    std::uint16_t mask = 0;
    if ((modifiers & kHotkeyCtrl) != 0) {
        mask |= XCB_MOD_MASK_CONTROL;
    }
    if ((modifiers & kHotkeyAlt) != 0) {
        mask |= XCB_MOD_MASK_1;
    }
    if ((modifiers & kHotkeyShift) != 0) {
        mask |= XCB_MOD_MASK_SHIFT;
    }
    if ((modifiers & kHotkeyWin) != 0) {
        mask |= XCB_MOD_MASK_4;
    }
    return mask;
}

// Caps Lock and Num Lock, each on or off: a press counts whichever way they are.
constexpr std::uint16_t kLockMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                        XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
// An event's state also carries the lock keys and the mouse buttons, which must not spoil the
// comparison. Ctrl with Num Lock on arrives as 0x14, and masking leaves 0x04, Ctrl alone.
constexpr std::uint16_t kCountedModifiers =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
#endif

} // namespace

GlobalHotkeys::GlobalHotkeys(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

GlobalHotkeys::~GlobalHotkeys() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    for (const Grab& each : m_grabs) {
        release(each);
    }
}

std::string GlobalHotkeys::unavailableReason() {
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland"))) {
        return "under Wayland";
    }
#if !DORVANE_HAVE_XCB
    if (platform == QLatin1String("xcb")) {
        return "in this build (made without XCB)";
    }
#endif
    return {};
}

// Undoes all four lock variants of one shortcut. grab() also calls it after a partial success;
// ungrabbing a variant that this client does not hold has no effect. It leaves m_grabs as it is.
void GlobalHotkeys::release([[maybe_unused]] const Grab& grab) {
#if DORVANE_HAVE_XCB
    if (xcb_connection_t* connection = x11Connection()) {
        for (const std::uint16_t lock : kLockMasks) {
            xcb_ungrab_key(connection, grab.Keycode, x11RootWindow(connection),
                           static_cast<std::uint16_t>(grab.Modifiers | lock));
        }
        // XCB buffers requests, so without the flush the key could stay grabbed until something
        // else is sent.
        xcb_flush(connection);
    }
#endif
}

std::string GlobalHotkeys::grab([[maybe_unused]] int id, [[maybe_unused]] const Hotkey& hotkey) {
#if DORVANE_HAVE_XCB
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr) {
        return "no X11 display";
    }
    const std::uint8_t keycode = keycodeOf(connection, keysymOf(hotkey.Key));
    if (keycode == 0) {
        std::string why = "the keyboard has no ";
        why += formatHotkey({0, hotkey.Key});
        return why + " key";
    }
    const Grab wanted{id, keycode, x11Modifiers(hotkey.Modifiers), false};
    bool taken = false;
    // X matches a grab's modifiers exactly, so each lock state needs a grab of its own. The loop
    // goes on after a refusal, since release() then takes back the whole set.
    for (const std::uint16_t lock : kLockMasks) {
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(connection, 1, x11RootWindow(connection),
                                 static_cast<std::uint16_t>(wanted.Modifiers | lock), keycode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // Waits for the server's answer: null means the grab was accepted, and an error is ours to
        // free.
        if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
            taken = true;
            std::free(error);
        }
    }
    if (taken) {
        // Half a shortcut (working only with Num Lock on, say) would puzzle the user more.
        release(wanted);
        return "another program already uses it";
    }
    m_grabs.push_back(wanted);
    return {};
#else
    return "no X11 support in this build";
#endif
}

bool GlobalHotkeys::nativeEventFilter([[maybe_unused]] const QByteArray& eventType,
                                      [[maybe_unused]] void* message, qintptr*) {
#if DORVANE_HAVE_XCB
    if (m_grabs.empty() || eventType != "xcb_generic_event_t") {
        return false;
    }
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit marks an event another client sent with SendEvent; dropping it leaves the plain
    // event type.
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) {
        return false;
    }
    // Press and release events share one layout.
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    for (Grab& each : m_grabs) {
        if (key->detail != each.Keycode) {
            continue;
        }
        // A release is matched by key alone, because the user may let go of Ctrl before the
        // letter. The loop continues so that every shortcut on that key is reset, and the event
        // still goes on to Qt.
        if (type == XCB_KEY_RELEASE) {
            each.Down = false;
            each.ReleasedAt = key->time;
            continue;
        }
        if ((key->state & kCountedModifiers) != each.Modifiers) {
            continue;
        }
        // The server repeats a held key as a release and a press of the same moment.
        const bool repeated = each.Down || (each.ReleasedAt != 0 && key->time == each.ReleasedAt);
        // Example: a press at 1000 emits. Auto-repeat sends a release and a press both at 1500;
        // the release has cleared Down, but the equal times mark the press as a repeat. A real
        // release at 2000 and a press at 2100 emit again.
        each.Down = true;
        if (!repeated) {
            emit activated(each.Id);
        }
        // The press ends here, repeats included: Qt does not see it, and later entries are not
        // tried.
        return true;
    }
#endif
    return false;
}
