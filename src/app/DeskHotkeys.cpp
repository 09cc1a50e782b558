#include "app/DeskHotkeys.h"

#include <utility>

namespace {

DeskHotkey readOne(const IniFile& file, DeskAction action, const char* key, const char* purpose,
                   const char* defaultText) {
    DeskHotkey hotkey{action, key, purpose, {}, {}};
    const std::string text = file.readString(kHotkeysSection, key, defaultText);
    const HotkeyParse parse = parseHotkey(text);
    if (parse.Key) {
        hotkey.Key = *parse.Key;
    } else {
        hotkey.Problem = '"' + text + "\" is not a shortcut (" + parse.Error + ")";
    }
    return hotkey;
}

std::string whereToChange(const DeskHotkey& hotkey) {
    return std::string("change ") + hotkey.IniKey + " in the [" + kHotkeysSection +
           "] section of dorvane.ini";
}

} // namespace

std::vector<DeskHotkey> readDeskHotkeys(const IniFile& settingsFile) {
    std::vector<DeskHotkey> hotkeys{
        readOne(settingsFile, DeskAction::PauseOrResume, kPauseAllHotkeyKey,
                "pause or resume all autoplay", kDefaultPauseAllHotkey),
        readOne(settingsFile, DeskAction::NextWaitingTable, kNextTableHotkeyKey,
                "bring the next waiting table to the front", kDefaultNextTableHotkey),
    };
    for (std::size_t i = 1; i < hotkeys.size(); ++i) {
        for (std::size_t before = 0; before < i; ++before) {
            if (!hotkeys[i].Key.off() && hotkeys[i].Key == hotkeys[before].Key) {
                hotkeys[i].Problem = formatHotkey(hotkeys[i].Key) + " is already the shortcut to " +
                                     hotkeys[before].Purpose;
                hotkeys[i].Key = {};
            }
        }
    }
    return hotkeys;
}

std::vector<std::string>
setUpDeskHotkeys(const std::vector<DeskHotkey>& hotkeys,
                 const std::function<std::string(const DeskHotkey&)>& grab) {
    std::vector<std::string> problems;
    for (const DeskHotkey& hotkey : hotkeys) {
        std::string problem = hotkey.Problem;
        if (problem.empty() && !hotkey.Key.off()) {
            if (const std::string refused = grab(hotkey); !refused.empty()) {
                problem = formatHotkey(hotkey.Key) + " cannot be used (" + refused + ")";
            }
        }
        if (!problem.empty()) {
            std::string told = "No shortcut to ";
            told += hotkey.Purpose;
            told += ": " + problem + "; " + whereToChange(hotkey) + ".";
            problems.push_back(std::move(told));
        }
    }
    return problems;
}

std::string deskHotkeysUnavailableText(std::string_view why) {
    std::string text = "Global shortcuts are not available ";
    text += why;
    return text +
           ": pause and resume autoplay from the tray menu, and the waiting tables come to the "
           "front by themselves.";
}

std::string bringNextWaitingTable(AttentionQueue& line, IWindowSystem& windows, IClock& clock) {
    const WindowHandle table = line.nextToFront(clock.NowMs());
    if (table == kNoWindow) {
        return kNoTableWaiting;
    }
    windows.bringToFront(table);
    return {};
}
