// The texts of the tray icon that shows how many tables are automated and pauses or resumes
// all of them at once.
#pragma once

#include <string>

inline constexpr const char* kPauseAllAutoplay = "Pause all autoplay";
inline constexpr const char* kResumeAutoplay = "Resume";

// "Dorvane: 2 of 3 tables automated", "Dorvane: no table open", "Dorvane: paused (3 tables)".
std::string AutoplayTrayToolTip(int automatedTables, int openTables, bool paused);
