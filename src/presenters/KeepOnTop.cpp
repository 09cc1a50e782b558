#include "presenters/KeepOnTop.h"

#include "common/IniFile.h"

namespace {

constexpr std::string_view kProgramSection = "Program";

} // namespace

bool ReadKeepOnTop(const IniFile& settingsFile) {
    return settingsFile.ReadInteger(kProgramSection, kKeepOnTopKey, 0) != 0;
}

std::string WriteKeepOnTop(IniFile& settingsFile, bool on) {
    try {
        settingsFile.WriteString(kProgramSection, kKeepOnTopKey, on ? "1" : "0");
    } catch (const IniWriteError& error) {
        return error.what();
    }
    return {};
}
