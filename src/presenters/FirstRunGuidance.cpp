#include "presenters/FirstRunGuidance.h"

#include <algorithm>

namespace {

constexpr const char* kSection = "Program";
constexpr const char* kKey = "AutoplayUsed";

} // namespace

bool FirstRunGuidance::used() const {
    return m_usedThisRun || m_settings.readString(kSection, kKey, "") == "1";
}

std::string FirstRunGuidance::hintAtStart() const {
    return used() ? std::string() : std::string(kAutoplayHint);
}

bool FirstRunGuidance::switchesSeen(const std::vector<AutoplaySwitch>& switches) {
    if (used() || std::none_of(switches.begin(), switches.end(),
                               [](const AutoplaySwitch& s) { return s.On; })) {
        return false;
    }
    m_usedThisRun = true;
    // A file that refuses the write shows the hint again at the next start, nothing worse.
    try {
        m_settings.writeString(kSection, kKey, "1");
    } catch (const IniWriteError&) {
    }
    return true;
}
