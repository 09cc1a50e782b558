// Loading and saving section [Settings] of the settings file.
#include "settings/SettingsFile.h"

#include <algorithm>
#include <string>

namespace {

bool readBool(const IniFile& file, std::string_view key) {
    return file.readInteger(kSettingsSection, key, 0) != 0;
}

template <std::size_t N>
int readListPosition(const IniFile& file, std::string_view key, int defaultPosition,
                     const std::array<std::string_view, N>& entries) {
    const int position = file.readInteger(kSettingsSection, key, defaultPosition);
    return position >= 0 && position < static_cast<int>(entries.size()) ? position : kNoSelection;
}

// A data folder moved between machines holds numbers written with the other machine's
// decimal separator: the field rules read either separator.
std::string readNumberText(const IniFile& file, std::string_view key,
                           const std::string& defaultText, NumberFieldBounds bounds,
                           const NumberFormat& format) {
    return numberFieldText(file.readString(kSettingsSection, key, defaultText), bounds, format);
}

void writeInt(IniFile& file, std::string_view key, int value) {
    file.writeString(kSettingsSection, key, std::to_string(value));
}

void writeBool(IniFile& file, std::string_view key, bool value) {
    file.writeString(kSettingsSection, key, value ? "1" : "0");
}

} // namespace

std::filesystem::path settingsFilePath(const std::filesystem::path& dataFolder) {
    return dataFolder / "dorvane.ini";
}

SettingsValues loadSettings(const IniFile& file, const NumberFormat& format) {
    const SettingsValues defaults = defaultSettingsValues(format);
    SettingsValues values;
    values.TrackBar1 = std::clamp(file.readInteger(kSettingsSection, "MHS", defaults.TrackBar1),
                                  kMinHandStrengthLow, kMinHandStrengthHigh);
    values.cbox_suited1 = readBool(file, "CS1");
    values.cbox_suited2 = readBool(file, "CS2");
    values.dd_suitedhighcard =
        readListPosition(file, "DSH", defaults.dd_suitedhighcard, kHighCardListEntries);
    values.dd_suitedkicker =
        readListPosition(file, "DSK", defaults.dd_suitedkicker, kKickerListEntries);
    values.cbox_conn1 = readBool(file, "CC1");
    values.dd_connhighcard =
        readListPosition(file, "DCH", defaults.dd_connhighcard, kHighCardListEntries);
    values.dd_conngap = readListPosition(file, "DCG", defaults.dd_conngap, kGapListEntries);
    values.cbox_pocket = readBool(file, "CP1");
    values.dd_pocket = readListPosition(file, "DP2", defaults.dd_pocket, kPocketListEntries);
    values.respmin = readNumberText(file, "RMI", defaults.respmin, kResponseMinBounds, format);
    values.respmax = readNumberText(file, "RMA", defaults.respmax, kResponseMaxBounds, format);
    values.DelayPreFlop =
        readNumberText(file, "DPR", defaults.DelayPreFlop, kRefreshDelayBounds, format);
    values.DelayPostFlop =
        readNumberText(file, "DPO", defaults.DelayPostFlop, kRefreshDelayBounds, format);
    return values;
}

void saveSettings(IniFile& file, const SettingsValues& values) {
    writeInt(file, "MHS", values.TrackBar1);
    writeBool(file, "CS1", values.cbox_suited1);
    writeBool(file, "CS2", values.cbox_suited2);
    writeInt(file, "DSH", values.dd_suitedhighcard);
    writeInt(file, "DSK", values.dd_suitedkicker);
    writeBool(file, "CC1", values.cbox_conn1);
    writeInt(file, "DCH", values.dd_connhighcard);
    writeInt(file, "DCG", values.dd_conngap);
    writeBool(file, "CP1", values.cbox_pocket);
    writeInt(file, "DP2", values.dd_pocket);
    file.writeString(kSettingsSection, "RMI", values.respmin);
    file.writeString(kSettingsSection, "RMA", values.respmax);
    file.writeString(kSettingsSection, "DPR", values.DelayPreFlop);
    file.writeString(kSettingsSection, "DPO", values.DelayPostFlop);
}
