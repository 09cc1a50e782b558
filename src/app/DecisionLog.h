// The decision log: one JSON line per decision in a file of the session under the data
// folder's "logs" folder. Monitors hand their lines to a queue and return at once; a
// writer thread appends them. A file that reaches its size starts the next one, and the
// oldest files go once the folder holds more than the cap. A folder or disk that refuses
// a write switches the log off with one message; the monitors never notice.
#pragma once

#include "common/PrivateFiles.h"
#include "monitor/DecisionRecord.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct DecisionLogLimits {
    std::uintmax_t MaxFileBytes = 1024 * 1024;
    // Log files kept in the folder, this session's included.
    int MaxFiles = 20;
    // Lines waiting for the writer beyond this are dropped rather than held.
    std::size_t MaxQueuedLines = 10000;
};

// The format of the lines written now ("v"); readers skip a line of a format they do not know.
inline constexpr int kDecisionLogFormat = 1;

// The decision as its log line (no line end). The time is the wall-clock time given.
std::string decisionLogLine(const Decision& decision, std::chrono::system_clock::time_point when);

class DecisionLog : public IDecisionRecorder {
public:
    // Files "decisions-<session start>-<random>-<n>.jsonl" in the folder, made when missing;
    // each file is made new (never through a link) and readable by the user alone. A folder
    // that is a link, not a folder or not the user's own switches the log off.
    // onFailure hears, once and on the writer thread, the message that the log is off.
    DecisionLog(std::filesystem::path folder, std::chrono::system_clock::time_point sessionStart,
                std::function<void(const std::string&)> onFailure, DecisionLogLimits limits = {});
    // Writes what is queued, then ends the writer.
    ~DecisionLog() override;

    DecisionLog(const DecisionLog&) = delete;
    DecisionLog& operator=(const DecisionLog&) = delete;

    void Record(const Decision& decision) override;

    // The file being written (the first one before any line).
    std::filesystem::path currentFile() const;
    const std::filesystem::path& Folder() const { return m_folder; }
    bool Enabled() const;
    // Switches the log off from the start, for a reason already told to the user; nothing is
    // reported again.
    void switchOff(const std::string& reason);
    // Whether a file can be made in the folder now (made and removed again at once).
    bool canWrite() const;
    // For the session window: the file in use, or "off: <why>".
    std::string Status() const;
    // Waits until every line queued so far is written (or dropped by a failure).
    void Flush();

private:
    void writerLoop();
    // Appends the lines; false when the log had to be switched off.
    bool writeLines(const std::deque<std::string>& lines);
    // Reports the message once and closes the file; false.
    bool switchedOff(const std::string& message);
    void removeOldestFiles();
    std::filesystem::path fileNumbered(int number) const;

    const std::filesystem::path m_folder;
    const std::string m_sessionName;
    const std::function<void(const std::string&)> m_onFailure;
    const DecisionLogLimits m_limits;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_queue;        // guarded by m_mutex
    bool m_stopping = false;                // guarded by m_mutex
    bool m_enabled = true;                  // guarded by m_mutex
    std::string m_offReason;                // guarded by m_mutex: why it is off
    std::size_t m_inFlight = 0;             // guarded by m_mutex: lines taken but not yet written
    int m_fileNumber = 1;                   // guarded by m_mutex
    std::uintmax_t m_fileBytes = 0;         // writer thread only
    std::unique_ptr<NewPrivateFile> m_file; // writer thread only: the file being written
    std::thread m_writer;
};
