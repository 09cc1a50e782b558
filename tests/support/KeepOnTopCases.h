// "Keep Dorvane on top" as every front end's program is tested against it: the check box's
// caption, the clicks from the default (off) with the main window's state and the stored
// text after each, and the stored texts the program starts with.
#pragma once

#include "common/IniFile.h"
#include "settings/SettingsFile.h"

#include <filesystem>
#include <functional>

namespace keep_on_top_cases {

inline constexpr const char* kCaption = "Keep Dorvane on top";

struct Click {
    bool On;            // the box and the main window after the click
    const char* Stored; // [Program] KeepOnTop after the click
};
inline constexpr Click kClicksFromTheDefault[] = {{true, "1"}, {false, "0"}, {true, "1"}};

struct AtStart {
    const char* Stored;
    bool On;
};
inline constexpr AtStart kStoredAtStart[] = {
    {"1", true}, {"0", false}, {"3", true}, {"yes", false}};

// Runs check once for each of kStoredAtStart with a settings file of its own that holds it,
// in a folder freshFolder makes and that goes after the check.
inline void forEachStoredAtStart(
    const std::function<std::filesystem::path()>& freshFolder,
    const std::function<void(const std::filesystem::path& settings, const AtStart& start)>& check) {
    for (const AtStart& start : kStoredAtStart) {
        const std::filesystem::path folder = freshFolder();
        const std::filesystem::path settings = settingsFilePath(folder);
        IniFile(settings).writeString("Program", "KeepOnTop", start.Stored);
        check(settings, start);
        std::filesystem::remove_all(folder);
    }
}

} // namespace keep_on_top_cases
