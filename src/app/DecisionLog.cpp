#include "app/DecisionLog.h"

#include "app/DataFolder.h"
#include "common/PrivateFiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kFilePrefix = "decisions-";
constexpr const char* kFileExtension = ".jsonl";

std::tm utcTime(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
#ifdef _WIN32
    gmtime_s(&parts, &seconds);
#else
    gmtime_r(&seconds, &parts);
#endif
    return parts;
}

// "2026-12-15T09:41:07.250Z"
std::string isoTime(std::chrono::system_clock::time_point when) {
    const std::tm parts = utcTime(when);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() %
        1000;
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  static_cast<int>(millis));
    return text;
}

// "20261215-094107": sorts in time order, as file names must for the cap to drop the oldest.
std::string sessionName(std::chrono::system_clock::time_point start) {
    const std::tm parts = utcTime(start);
    char text[80];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

bool isLogFile(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return name.rfind(kFilePrefix, 0) == 0 && path.extension() == kFileExtension;
}

} // namespace

std::string decisionLogLine(const Decision& decision, std::chrono::system_clock::time_point when) {
    const bool kept = decision.Reason != KeepReason::Rejected;
    nlohmann::ordered_json line = {
        // The line's format; a line without it is of format 1, as the first logs were.
        {"v", kDecisionLogFormat},
        {"time", isoTime(when)},
        {"table", decision.Table},
        {"hand", decision.HandNumber},
        {"cards", decision.HoleCards},
        {"rank", decision.Rank},
        {"strength", std::round(static_cast<double>(decision.Strength) * 100.0) / 100.0},
        {"verdict", kept ? "kept" : "rejected"},
        {"rule", keepReasonName(decision.Reason)},
        {"action", decisionActionName(decision.Action)},
    };
    if (decision.Action == DecisionAction::None) {
        line["why"] = decision.NoActionReason;
    }
    line["delayMs"] = decision.ResponseDelayMs;
    line["latencyMs"] = decision.LatencyMs;
    if (decision.Action == DecisionAction::Alert) {
        // Every kept table gives its sign at once; only one at a time is brought to the front.
        line["signMs"] = decision.SignMs;
        line["frontMs"] = decision.FrontMs >= 0 ? nlohmann::ordered_json(decision.FrontMs)
                                                : nlohmann::ordered_json(nullptr);
        line["ahead"] = decision.TablesAhead;
    }
    // Text from a table's title or the page may hold anything; invalid UTF-8 is replaced
    // rather than thrown over.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

DecisionLog::DecisionLog(std::filesystem::path folder,
                         std::chrono::system_clock::time_point sessionStart,
                         std::function<void(const std::string&)> onFailure,
                         DecisionLogLimits limits)
    : m_folder(std::move(folder)),
      // The random part keeps anyone else from planting the names beforehand.
      m_sessionName(sessionName(sessionStart) + "-" + unguessableNamePart()),
      m_onFailure(std::move(onFailure)), m_limits(limits) {
    m_writer = std::thread([this] { writerLoop(); });
}

DecisionLog::~DecisionLog() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_writer.join();
    m_file.reset();
}

void DecisionLog::Record(const Decision& decision) {
    std::string line = decisionLogLine(decision, std::chrono::system_clock::now());
    {
        const std::lock_guard lock(m_mutex);
        if (!m_enabled || m_queue.size() >= m_limits.MaxQueuedLines) {
            return;
        }
        m_queue.push_back(std::move(line));
    }
    m_changed.notify_all();
}

std::filesystem::path DecisionLog::fileNumbered(int number) const {
    return m_folder / (kFilePrefix + m_sessionName + "-" + std::to_string(number) + kFileExtension);
}

std::filesystem::path DecisionLog::currentFile() const {
    const std::lock_guard lock(m_mutex);
    return fileNumbered(m_fileNumber);
}

bool DecisionLog::Enabled() const {
    const std::lock_guard lock(m_mutex);
    return m_enabled;
}

void DecisionLog::switchOff(const std::string& reason) {
    const std::lock_guard lock(m_mutex);
    m_enabled = false;
    m_offReason = reason;
    m_queue.clear();
}

bool DecisionLog::canWrite() const {
    // Nothing is made for the question: the folder's nearest existing one is tried, where the
    // first line would make the folders that are missing.
    std::filesystem::path folder = m_folder;
    std::error_code error;
    while (!std::filesystem::exists(std::filesystem::symlink_status(folder, error)) &&
           folder.has_parent_path() && folder.parent_path() != folder) {
        folder = folder.parent_path();
    }
    if (checkFolderTrust(folder) != FolderTrust::Private) {
        return false;
    }
    const std::filesystem::path probe = folder / (".dorvane-probe-" + unguessableNamePart());
    const bool made = NewPrivateFile::create(probe) != nullptr;
    std::filesystem::remove(probe, error);
    return made;
}

std::string DecisionLog::Status() const {
    const std::lock_guard lock(m_mutex);
    return m_enabled ? fileNumbered(m_fileNumber).string() : "off: " + m_offReason;
}

void DecisionLog::Flush() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.empty() && m_inFlight == 0; });
}

void DecisionLog::writerLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty()) {
            return; // stopping, and everything written
        }
        std::deque<std::string> lines;
        lines.swap(m_queue);
        m_inFlight = lines.size();
        lock.unlock();
        const bool written = writeLines(lines);
        lock.lock();
        m_inFlight = 0;
        if (!written) {
            m_enabled = false;
            m_queue.clear();
        }
        m_changed.notify_all();
    }
}

bool DecisionLog::writeLines(const std::deque<std::string>& lines) {
    // The lines hold the user's cards and tables: the folder and its files are the user's
    // alone, as the settings are. A folder that is a link or someone else's could lead them
    // anywhere, so it is not written to at all.
    if (!m_file) {
        createPrivateFolder(m_folder);
        const FolderTrust trust = checkFolderTrust(m_folder);
        if (trust != FolderTrust::Private) {
            return switchedOff(trust == FolderTrust::Missing || trust == FolderTrust::NotAFolder
                                   ? "The decision log is off: unable to write to " +
                                         m_folder.string()
                                   : "The decision log is off: " + m_folder.string() + " " +
                                         folderTrustText(trust));
        }
    }
    bool started = false;
    // Every file is made new, never opened by a name that may already be there.
    const auto open = [&] {
        std::filesystem::path file;
        {
            const std::lock_guard guard(m_mutex);
            file = fileNumbered(m_fileNumber);
        }
        m_file = NewPrivateFile::create(file);
        m_fileBytes = 0;
        started = true;
        return m_file != nullptr;
    };
    if (!m_file && !open()) {
        return switchedOff("The decision log is off: unable to write to " + currentFile().string());
    }
    for (const std::string& line : lines) {
        if (m_fileBytes > 0 && m_fileBytes + line.size() + 1 > m_limits.MaxFileBytes) {
            m_file.reset();
            {
                const std::lock_guard guard(m_mutex);
                ++m_fileNumber;
            }
            if (!open()) {
                return switchedOff("The decision log is off: unable to write to " +
                                   currentFile().string());
            }
        }
        if (!m_file->append(line + '\n')) {
            return switchedOff("The decision log is off: unable to write to " +
                               m_file->Path().string());
        }
        m_fileBytes += line.size() + 1;
    }
    if (started) {
        removeOldestFiles();
    }
    return true;
}

bool DecisionLog::switchedOff(const std::string& message) {
    m_file.reset();
    {
        const std::lock_guard lock(m_mutex);
        const std::string prefix = "The decision log is off: ";
        m_offReason = message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
    }
    if (m_onFailure) {
        m_onFailure(message);
    }
    return false;
}

void DecisionLog::removeOldestFiles() {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(m_folder, error), end; !error && it != end;
         it.increment(error)) {
        if (isLogFile(it->path())) {
            files.push_back(it->path());
        }
    }
    if (files.size() <= static_cast<std::size_t>(m_limits.MaxFiles)) {
        return;
    }
    // Session start, then the file's number within the session: oldest first.
    const auto order = [](const std::filesystem::path& path) {
        const std::string stem = path.stem().string();
        const std::size_t dash = stem.rfind('-');
        const std::string session = stem.substr(0, dash);
        int number = 0;
        try {
            number = std::stoi(stem.substr(dash + 1));
        } catch (const std::exception&) {
        }
        return std::pair(session, number);
    };
    std::sort(files.begin(), files.end(),
              [&](const auto& a, const auto& b) { return order(a) < order(b); });
    const std::size_t surplus = files.size() - static_cast<std::size_t>(m_limits.MaxFiles);
    for (std::size_t i = 0; i < surplus; ++i) {
        std::filesystem::remove(files[i], error);
    }
}
