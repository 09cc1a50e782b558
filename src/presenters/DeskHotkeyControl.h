// A running program's global shortcuts, once for both front ends: sets them up from the
// settings file, does what a pressed one asks for, and tells the user once, when the main
// window first shows, what is off against their wish. The front end only grabs the keys and
// hands the presses on.
#pragma once

#include "app/DeskHotkeys.h"
#include "platform/MessageBox.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the shortcuts act on in a front end.
struct DeskHotkeyViews {
    // The tray's "Pause all autoplay" or "Resume", whichever it offers.
    std::function<void()> PauseOrResume;
    // A line in the tray's balloon; false where the tray cannot show one.
    std::function<bool(const std::string&)> TrayMessage;
    // Where the tray cannot say it.
    IMessageBox* Messages = nullptr;
};

class DeskHotkeyControl {
public:
    // line: the tables waiting for the user, whose next one the next-table shortcut raises.
    DeskHotkeyControl(AttentionQueue& line, IWindowSystem& windows, IClock& clock,
                      DeskHotkeyViews views);

    // The file's shortcuts, each one that is on taken with grab (see setUpDeskHotkeys).
    void SetUp(const IniFile& settingsFile,
               const std::function<std::string(const DeskHotkey&)>& grab);
    // The desktop gives no program global shortcuts (why: "under Wayland").
    void unavailable(std::string_view why);

    // A shortcut was pressed: id is its DeskAction's number, the id the front ends grab it
    // with. An id of no action does nothing.
    void Pressed(int id);

    // The first call after SetUp or Unavailable with anything to tell: every line in one
    // text, by the tray, or by a message box where the tray cannot. Later calls tell nothing.
    void reportProblems();
    // What the user is or was told (one line each; none when all work).
    const std::vector<std::string>& problems() const { return m_problems; }

private:
    AttentionQueue& m_line;
    IWindowSystem& m_windows;
    IClock& m_clock;
    DeskHotkeyViews m_views;
    std::vector<std::string> m_problems;
    bool m_reported = false;
};
