#include "presenters/KeepOnTop.h"

#include "common/IniFile.h"
#include "platform/MessageBox.h"

#include <utility>

namespace {

constexpr std::string_view kProgramSection = "Program";

} // namespace

bool readKeepOnTop(const IniFile& settingsFile) {
    return settingsFile.readInteger(kProgramSection, kKeepOnTopKey, 0) != 0;
}

std::string writeKeepOnTop(IniFile& settingsFile, bool on) {
    try {
        settingsFile.writeString(kProgramSection, kKeepOnTopKey, on ? "1" : "0");
    } catch (const IniWriteError& error) {
        return error.what();
    }
    return {};
}

std::function<void(bool)> connectKeepOnTop(IniFile& settingsFile,
                                           const std::function<void(bool)>& show,
                                           std::function<void(bool)> apply, IMessageBox& messages) {
    const bool atStart = readKeepOnTop(settingsFile);
    show(atStart);
    apply(atStart);
    return [&settingsFile, apply = std::move(apply), &messages](bool on) {
        apply(on);
        if (const std::string refused = writeKeepOnTop(settingsFile, on); !refused.empty()) {
            messages.showMessage(refused);
        }
    };
}
