// Keyboard shortcuts that reach the program whichever window has the focus. On X11 each is
// a passive key grab on the root window through XCB (with Caps Lock and Num Lock either way,
// which the user does not count as modifiers); a key another program grabbed first is
// refused by the server, and grab() says so. Wayland gives a program no such grab: there
// unavailableReason() says so and no shortcut is set up.
#pragma once

#include "common/Hotkey.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <string>
#include <vector>

class GlobalHotkeys : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit GlobalHotkeys(QObject* parent = nullptr);
    // Gives back every key it grabbed.
    ~GlobalHotkeys() override;

    // Why this desktop gives no global shortcuts ("under Wayland"); "" where it does, and
    // where there is no desktop at all (the off-screen platform of the tests).
    static std::string unavailableReason();
    // Grabs the key for id: "" when done, else why not ("another program already uses it").
    std::string grab(int id, const Hotkey& hotkey);

signals:
    // Once per press; a key held down does not repeat it.
    void activated(int id);

protected:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        int Id = 0;
        std::uint8_t Keycode = 0;
        std::uint16_t Modifiers = 0;
        bool Down = false;
        std::uint32_t ReleasedAt = 0; // the server's time of the last release
    };
    void release(const Grab& grab);
    std::vector<Grab> m_grabs;
};
