// The session's figures per table and in total, kept from the monitors' decisions for the
// session window: hands seen, what was done with them, and how quickly alerts came.
// Safe from any thread.
#pragma once

#include "monitor/DecisionRecord.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct TableStatistics {
    std::string Table; // "Total" for the sum
    int HandsSeen = 0;
    int Rejected = 0;
    int AutoChecked = 0;
    int AutoFolded = 0;
    int Kept = 0;
    int Alerts = 0;
    int ClicksNotTaken = 0; // by a client that did not respond; each decided on again
    // Of the alerts, to the first sign (tone and panel); -1 when there was none.
    std::int64_t AlertLatencyMedianMs = -1;
    std::int64_t AlertLatencyP95Ms = -1;
    // Of the alerts whose table came to the front, to that moment; -1 when none did.
    std::int64_t FrontLatencyMedianMs = -1;
    std::int64_t FrontLatencyP95Ms = -1;
};

struct SessionSnapshot {
    // One per table in the order first seen, then the total.
    std::vector<TableStatistics> Tables;
    TableStatistics Total;
    // Newest first.
    std::vector<Decision> LastDecisions;
};

// The nearest-rank percentile (0 < p <= 100) of the values; -1 for none.
std::int64_t nearestRankPercentile(std::vector<std::int64_t> values, double percent);

class SessionStatistics : public IDecisionRecorder {
public:
    static constexpr std::size_t kLastDecisions = 20;

    void handDealt(const std::string& table) override;
    void Record(const Decision& decision) override;

    SessionSnapshot Snapshot() const;

private:
    struct Counts {
        TableStatistics Figures;
        std::vector<std::int64_t> AlertLatencies;
        std::vector<std::int64_t> FrontLatencies;
        std::string LastCountedHand; // the hand of the last decision counted as a hand
    };
    Counts& countsOf(const std::string& table); // m_mutex held

    mutable std::mutex m_mutex;
    std::vector<std::string> m_order;      // guarded by m_mutex
    std::map<std::string, Counts> m_table; // guarded by m_mutex
    std::deque<Decision> m_last;           // guarded by m_mutex
};

// Hands every decision to each of several recorders.
class DecisionRecorders : public IDecisionRecorder {
public:
    explicit DecisionRecorders(std::vector<IDecisionRecorder*> recorders)
        : m_recorders(std::move(recorders)) {}

    void handDealt(const std::string& table) override {
        for (IDecisionRecorder* recorder : m_recorders) {
            recorder->handDealt(table);
        }
    }
    void Record(const Decision& decision) override {
        for (IDecisionRecorder* recorder : m_recorders) {
            recorder->Record(decision);
        }
    }
    void signGiven(WindowHandle tableWindow, std::int64_t atMs) override {
        for (IDecisionRecorder* recorder : m_recorders) {
            recorder->signGiven(tableWindow, atMs);
        }
    }
    // Before any monitor starts.
    void Add(IDecisionRecorder& recorder) { m_recorders.push_back(&recorder); }

private:
    std::vector<IDecisionRecorder*> m_recorders;
};
