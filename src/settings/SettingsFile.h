// Section [Settings] of the settings file: loading it into the dialog's values and saving
// them back, key by key.
#pragma once

#include "common/IniFile.h"
#include "common/NumberFormat.h"
#include "settings/SettingsValues.h"

#include <filesystem>
#include <string_view>

inline constexpr std::string_view kSettingsSection = "Settings";

// The settings file inside the program's data folder.
std::filesystem::path settingsFilePath(const std::filesystem::path& dataFolder);

// Reads every key; an absent key or an integer text that is no whole number gives the
// default. The slider is clamped to 1..100, a list position outside its list becomes "no
// selection", and the number texts go through the number-field rules.
SettingsValues loadSettings(const IniFile& file, const NumberFormat& format);

// Writes the 14 keys in order: integers as decimal text (-1 for no selection), booleans as
// "1"/"0", the number texts as shown. Each key is its own write; an IniWriteError ends the
// save and leaves the keys not yet written as they were.
void saveSettings(IniFile& file, const SettingsValues& values);
