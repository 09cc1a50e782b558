#include "presenters/KeepOnTop.h"

#include "common/IniFile.h"
#include "platform/MessageBox.h"

#include <utility>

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

std::function<void(bool)> ConnectKeepOnTop(IniFile& settingsFile,
                                           const std::function<void(bool)>& show,
                                           std::function<void(bool)> apply, IMessageBox& messages) {
    const bool atStart = ReadKeepOnTop(settingsFile);
    show(atStart);
    apply(atStart);
    return [&settingsFile, apply = std::move(apply), &messages](bool on) {
        apply(on);
        if (const std::string refused = WriteKeepOnTop(settingsFile, on); !refused.empty()) {
            messages.ShowMessage(refused);
        }
    };
}
