#include "app/DorvaneCore.h"

#include "common/NumberFormat.h"

#include <string>

DorvaneCore::DorvaneCore(const std::filesystem::path& settingsFile, PlatformPorts platform,
                         FrontEndPorts frontEnd)
    : m_settingsFile(settingsFile), m_nicknames(m_settingsFile),
      m_settings(m_settingsFile, platform.Format),
      m_mainWindow(m_settings, m_nicknames, frontEnd.NicknamePrompt, platform.Clock),
      m_decisionLog(settingsFile.parent_path() / "logs", std::chrono::system_clock::now(),
                    [&mainThread = frontEnd.MainThread,
                     &messages = frontEnd.Messages](const std::string& message) {
                        mainThread.Post([&messages, message] { messages.ShowMessage(message); });
                    }),
      m_recorders({&m_statistics, &m_decisionLog}),
      m_environment{platform.Windows, platform.Browser,  frontEnd.MainThread, platform.Clock,
                    platform.Sound,   frontEnd.Messages, platform.Shell,      frontEnd.Panels,
                    m_mainWindow,     m_locks,           platform.Format,     m_recorders},
      m_discovery(m_environment, m_mainWindow) {
    m_settingsFile.RemoveLeftoverCopies();
    // The dialog's values are in force from the start, not only from the first monitor's
    // refresh: whatever reads the play settings before then sees the user's, not zeros.
    m_settings.RefreshPlaySettings();
}

void DorvaneCore::WriteProgramVersion() {
    m_settingsFile.WriteString("Program", "Version", std::to_string(ProgramVersion()));
}
