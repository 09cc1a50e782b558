// Where the simulated room's programs and the shell's folders are, as the room's machine
// names them.
#pragma once

#include <string_view>

inline constexpr std::string_view kMansionProgram =
    "C:\\Program Files\\MANSION\\Villa\\Mansion.exe";
inline constexpr std::string_view kCDPokerProgram = "C:\\Program Files\\CDPoker\\Casino.exe";
inline constexpr std::string_view kOtherProgram = "C:\\Games\\OtherApp\\other.exe";
inline constexpr std::string_view kCommonAppDataFolder =
    "C:\\Documents and Settings\\All Users\\Application Data";
inline constexpr std::string_view kProgramFilesFolder = "C:\\Program Files";
inline constexpr std::string_view kInternetCacheFolder =
    "C:\\Documents and Settings\\hero\\Local Settings\\Temporary Internet Files";
