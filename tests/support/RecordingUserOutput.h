// What the program shows and plays to the user, recorded: wave files played (with the
// thread that played them) and message box texts.
#pragma once

#include "platform/MessageBox.h"
#include "platform/Sound.h"
#include "support/OrderedEventLog.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class RecordingSound : public ISound {
public:
    void playWave(std::span<const std::uint8_t> waveFile) override {
        OrderedEventLog* log = nullptr;
        {
            std::lock_guard lock(m_mutex);
            m_waves.emplace_back(waveFile.begin(), waveFile.end());
            m_threads.push_back(std::this_thread::get_id());
            log = m_log;
        }
        if (log != nullptr) {
            log->Add("tone");
        }
    }

    std::vector<std::vector<std::uint8_t>> waves() const {
        std::lock_guard lock(m_mutex);
        return m_waves;
    }
    std::size_t playCount() const {
        std::lock_guard lock(m_mutex);
        return m_waves.size();
    }
    std::vector<std::thread::id> playedOn() const {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }
    // When set, every tone adds "tone" to the log.
    void setEventLog(OrderedEventLog* log) {
        std::lock_guard lock(m_mutex);
        m_log = log;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::vector<std::uint8_t>> m_waves; // guarded by m_mutex
    std::vector<std::thread::id> m_threads;         // guarded by m_mutex
    OrderedEventLog* m_log = nullptr;               // guarded by m_mutex
};

class RecordingMessageBox : public IMessageBox {
public:
    void showMessage(const std::string& text) override {
        std::lock_guard lock(m_mutex);
        m_messages.push_back(text);
    }
    std::vector<std::string> Messages() const {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_messages; // guarded by m_mutex
};
