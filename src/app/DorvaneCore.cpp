#include "app/DorvaneCore.h"

#include "common/NumberFormat.h"

#include <string>

DorvaneCore::DorvaneCore(const std::filesystem::path& settingsFile, PlatformPorts platform,
                         FrontEndPorts frontEnd)
    : m_settingsFile(settingsFile), m_nicknames(m_settingsFile),
      m_settings(m_settingsFile, platform.Format),
      m_mainWindow(m_settings, m_nicknames, frontEnd.NicknamePrompt, platform.Clock),
      // A log that goes off says so in the session window, not in a box over the tables.
      m_decisionLog(settingsFile.parent_path() / "logs", std::chrono::system_clock::now(), nullptr),
      m_recorders({&m_statistics, &m_decisionLog}),
      m_lookout(TurnLookout::suits(platform.Clock) ? std::make_unique<TurnLookout>(platform.Clock)
                                                   : nullptr),
      m_environment{platform.Windows, platform.Browser,  frontEnd.MainThread, platform.Clock,
                    platform.Sound,   frontEnd.Messages, platform.Shell,      frontEnd.Panels,
                    m_mainWindow,     m_locks,           platform.Format,     m_recorders},
      m_discovery(m_environment, m_mainWindow) {
    m_environment.Lookout = m_lookout.get();
    m_settingsFile.removeLeftoverCopies();
    // The dialog's values are in force from the start, not only from the first monitor's
    // refresh: whatever reads the play settings before then sees the user's, not zeros.
    m_settings.refreshPlaySettings();
}

void DorvaneCore::writeProgramVersion() {
    try {
        m_settingsFile.writeString("Program", "Version", std::to_string(programVersion()));
    } catch (const IniWriteError& error) {
        // The one message of a data folder that cannot be written tells all it means, so that
        // no second box comes during play: the decision log is switched off here when it
        // cannot be written either.
        std::string message = error.what();
        message += "\n\nSettings will not be kept";
        if (m_decisionLog.Enabled() && !m_decisionLog.canWrite()) {
            m_decisionLog.switchOff("unable to write to " + m_decisionLog.Folder().string());
        }
        message += m_decisionLog.Enabled() ? "." : ", and the decision log is off.";
        throw IniWriteError(message);
    }
}
