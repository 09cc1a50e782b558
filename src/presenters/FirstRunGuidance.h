// The one hint a new user gets: panels stay empty while a table's autoplay is off, so after the
// first Start the tray says where to switch a table on, until one has been switched on once
// (remembered in the settings file, [Program] AutoplayUsed=1, so it never shows again).
#pragma once

#include "app/AutoplayTray.h"
#include "common/IniFile.h"

#include <string>
#include <vector>

inline constexpr const char* kAutoplayHintTitle = "Autoplay is off";
inline constexpr const char* kAutoplayHint =
    "Each table starts with autoplay off and its panel stays empty.\n"
    "Click the red light at the right of a table's title to switch it on.";

class FirstRunGuidance {
public:
    explicit FirstRunGuidance(IniFile& settings) : m_settings(settings) {}

    // What to show once Start has shown the main window: the hint, or nothing for a user who
    // has switched a table on before.
    std::string hintAtStart() const;
    // The tables' switches as they stand. The first one seen on ends the hint for good; true
    // then, once: the hint is to go.
    bool switchesSeen(const std::vector<AutoplaySwitch>& switches);

private:
    bool used() const;

    IniFile& m_settings;
    bool m_usedThisRun = false;
};
