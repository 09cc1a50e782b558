// Test helper: keeps every decision a monitor records, safe from the monitor's thread.
#pragma once

#include "monitor/DecisionRecord.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// Collects what a monitor reports and hands tests copies, so a result already taken stays
// unchanged while recording goes on. One mutex guards both the decision list and the counts.
class RecordingDecisions : public IDecisionRecorder {
public:
    void handDealt(const std::string& table) override {
        const std::lock_guard lock(m_mutex);
        ++m_dealt[table];
    }
    void Record(const Decision& decision) override {
        const std::lock_guard lock(m_mutex);
        m_decisions.push_back(decision);
    }

    std::vector<Decision> Decisions() const {
        const std::lock_guard lock(m_mutex);
        return m_decisions;
    }
    int HandsDealt(const std::string& table) const {
        const std::lock_guard lock(m_mutex);
        // Looked up with find, since operator[] would insert an entry and cannot be used in a
        // const method.
        const auto found = m_dealt.find(table);
        return found == m_dealt.end() ? 0 : found->second;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Decision> m_decisions;
    std::map<std::string, int> m_dealt;
};
