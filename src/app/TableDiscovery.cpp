#include "app/TableDiscovery.h"

#include "common/AnsiText.h"
#include "common/ExtractField.h"
#include "common/Regex.h"
#include "monitor/CDPokerSite.h"
#include "monitor/MansionSite.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

namespace {

// The patterns are compiled once: a pass looks at every table window, many times a minute
// all day, and each compile and its first search take and free blocks of several kilobytes,
// which left the heap fragmented over a long run.
struct WindowPatterns {
    Regex MansionProgram{R"((.*?)mansion\\villa\\mansion\.exe)"};
    Regex MansionLobbyTitle{"(.*?)mansion poker"};
    Regex TableNumber{R"(Table [\d]+)"};
    Regex TournamentNumber{R"(Tournament [\d]+)"};
    Regex CDPokerProgram{R"((.*?)cdpoker\\casino\.exe)"};
    Regex CDPokerNicknameTitle{"(.*?)cdpoker: nickname"};
};

const WindowPatterns& windowPatterns() {
    static const WindowPatterns patterns;
    return patterns;
}

// A search the engine gives up on (a process path of thousands of characters) finds nothing.
std::optional<RegexMatch> search(const Regex& pattern, const std::string& subject) {
    try {
        return pattern.Search(subject);
    } catch (const RegexError&) {
        return std::nullopt;
    }
}

bool found(const Regex& pattern, const std::string& subject) {
    return search(pattern, subject).has_value();
}

std::string firstMatch(const Regex& pattern, const std::string& subject) {
    const auto match = search(pattern, subject);
    return match ? subject.substr(match->Offset(), match->Length()) : std::string();
}

// Windows reads these texts into buffers of 255 characters.
std::string limited(std::string text) {
    if (text.size() > 254) {
        text.resize(254);
    }
    return text;
}

} // namespace

TableDiscovery::TableDiscovery(MonitorEnvironment& environment, MainWindowState& mainWindow)
    : m_env(environment), m_mainWindow(mainWindow) {}

TableDiscovery::~TableDiscovery() {
    // A stopping monitor still hands its panel removal to the main thread (this one), so
    // the hand-offs keep running until every end notification has come in. A discovery pass
    // that a timer runs meanwhile must not start new monitors for the tables still open.
    m_closing = true;
    killPokerTables();
    while (!m_monitors.empty()) {
        m_env.MainThread.runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string TableDiscovery::windowProcessPath(WindowHandle window) {
    return windowProcessPath(window, m_env.Windows.listProcesses());
}

std::string
TableDiscovery::windowProcessPath(WindowHandle window,
                                  const std::optional<std::vector<ProcessEntry>>& processes) {
    if (!m_env.Windows.isWindow(window) || !processes) {
        return {};
    }
    const auto owner = m_env.Windows.owningProcessId(window);
    for (const auto& process : *processes) {
        if (process.ProcessId == owner) {
            return process.ImagePath;
        }
    }
    return {};
}

std::vector<std::string> TableDiscovery::listPokerTables() {
    const WindowPatterns& patterns = windowPatterns();
    std::vector<std::string> foundTables;
    std::optional<std::optional<std::vector<ProcessEntry>>> processes; // listed when first needed
    for (const auto window : m_env.Windows.topLevelWindows()) {
        const auto className = limited(m_env.Windows.ClassName(window));
        const auto title = limited(m_env.Windows.WindowText(window));
        if (className != "TNGAME" || !m_env.Windows.isWindowVisible(window)) {
            continue;
        }
        // One process list serves the whole pass: listing opens every process, and a pass
        // over many tables on the main thread would hold up the monitors' hand-offs.
        if (!processes) {
            processes = m_env.Windows.listProcesses();
        }
        const auto path = lowerCaseAnsi(windowProcessPath(window, *processes));
        const auto lowTitle = lowerCaseAnsi(title);
        std::string site = "none";
        std::string tableId = "none";
        if (found(patterns.MansionProgram, path) && !found(patterns.MansionLobbyTitle, lowTitle)) {
            if (auto id = firstMatch(patterns.TableNumber, title); !id.empty()) {
                tableId = id;
                site = "mansion";
            } else if (auto tournament = firstMatch(patterns.TournamentNumber, title);
                       !tournament.empty()) {
                tableId = tournament;
                site = "mansion";
            }
        }
        if (found(patterns.CDPokerProgram, path) &&
            !found(patterns.CDPokerNicknameTitle, lowTitle)) {
            site = "cdpoker";
        }
        if (site != "none") {
            // Appended, not `" " + std::string&&`: GCC 12 at -O3 reports a false -Wrestrict
            // for that form (GCC bug 105651) and the Release build stops.
            std::string entry = " ";
            entry += handleToText(window);
            entry += "|" + site + "|" + tableId;
            foundTables.push_back(std::move(entry));
        }
    }
    return foundTables;
}

bool TableDiscovery::hasMonitor(WindowHandle tableWindow) const {
    // A monitor counts from its start, not only once it has built its panel, so a slow
    // start can never get a second monitor for the same window.
    return m_mainWindow.isMonitored(tableWindow) ||
           std::any_of(m_monitors.begin(), m_monitors.end(),
                       [tableWindow](const auto& m) { return m->TableWindow == tableWindow; });
}

void TableDiscovery::updateTables() {
    if (m_closing || IsSetupDialogVisible()) {
        return;
    }
    if (m_monitorsEndedSincePass && ReturnFreeMemory) {
        ReturnFreeMemory();
    }
    m_monitorsEndedSincePass = false;
    for (const auto& entry : listPokerTables()) {
        const WindowHandle window = std::strtoll(extractField(entry, '|', 1).c_str(), nullptr, 10);
        if (hasMonitor(window)) {
            continue;
        }
        startMonitor(window, extractField(entry, '|', 2), extractField(entry, '|', 3));
    }
}

void TableDiscovery::startMonitor(WindowHandle tableWindow, const std::string& site,
                                  const std::string& id) {
    std::unique_ptr<TableMonitor> monitor;
    if (site == "mansion") {
        monitor = std::make_unique<MansionSite>(m_env);
    } else if (site == "cdpoker") {
        monitor = std::make_unique<CDPokerSite>(m_env);
    } else {
        return;
    }
    monitor->TableWindow = tableWindow;
    monitor->TableTitle = id;
    monitor->LockWaitTime = kInfiniteWait;
    auto& started = *monitor;
    m_monitors.push_back(std::move(monitor));
    started.Start([this](TableMonitor& ended) { monitorEnded(ended); });
    if (MonitorStarted) {
        MonitorStarted(started);
    }
}

void TableDiscovery::monitorEnded(TableMonitor& monitor) {
    const auto it = std::find_if(m_monitors.begin(), m_monitors.end(),
                                 [&monitor](const auto& m) { return m.get() == &monitor; });
    if (it == m_monitors.end()) {
        return;
    }
    if (MonitorEnded) {
        MonitorEnded(monitor);
    }
    auto ended = std::move(*it);
    m_monitors.erase(it);
    ended->Join();
    m_monitorsEndedSincePass = true;
}

void TableDiscovery::killPokerTables() {
    for (auto it = m_monitors.rbegin(); it != m_monitors.rend(); ++it) {
        (*it)->terminate();
    }
}
