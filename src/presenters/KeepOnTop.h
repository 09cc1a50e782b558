// "Keep Dorvane on top": whether the main window stays in front of the room's tables. Off by
// default; kept in [Program] of the settings file beside the program's version.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class IMessageBox;
class IniFile;

inline constexpr std::string_view kKeepOnTopKey = "KeepOnTop";

// The stored choice: on for any whole number but 0, off when absent or unreadable.
bool readKeepOnTop(const IniFile& settingsFile);
// Stores the choice ("1" or "0"); the message to show when the file refused the write, empty
// once written.
std::string writeKeepOnTop(IniFile& settingsFile, bool on);

// The choice between the settings dialog's check box and the main window, for both front
// ends: read once at start, shown in the box (show) and put in force (apply). Gives what the
// box calls at each click: the main window follows at once, then the file stores it, a
// refused write told by messages (the choice holds for the run all the same).
std::function<void(bool)> connectKeepOnTop(IniFile& settingsFile,
                                           const std::function<void(bool)>& show,
                                           std::function<void(bool)> apply, IMessageBox& messages);
