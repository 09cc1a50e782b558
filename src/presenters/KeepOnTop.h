// "Keep Dorvane on top": whether the main window stays in front of the room's tables. Off by
// default; kept in [Program] of the settings file beside the program's version.
#pragma once

#include <string>
#include <string_view>

class IniFile;

inline constexpr std::string_view kKeepOnTopKey = "KeepOnTop";

// The stored choice: on for any whole number but 0, off when absent or unreadable.
bool ReadKeepOnTop(const IniFile& settingsFile);
// Stores the choice ("1" or "0"); the message to show when the file refused the write, empty
// once written.
std::string WriteKeepOnTop(IniFile& settingsFile, bool on);
