/*
 * One worker thread sleeps a period, then calls the registered looks under m_mutex. An entry whose
 * look returns true or throws has its wake source stopped and is dropped. With no entries the
 * thread blocks on the condition variable. Since watch and unwatch lock the same mutex, a look
 * must not call either.
 */
#include "monitor/TurnLookout.h"

#include <algorithm>
#include <utility>

TurnLookout::TurnLookout(IClock& clock, std::int64_t periodMs)
    : m_clock(clock), m_periodMs(periodMs), m_thread([this](std::stop_token stop) { run(stop); }) {}

TurnLookout::~TurnLookout() {
    // A flag under the mutex rather than a stop-token wait: no stop callback to race with.
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // The stop request ends a period's sleep early, which m_stopping cannot do; the notify reaches
    // the thread if it is waiting for entries instead.
    m_thread.request_stop();
    m_watchedAdded.notify_all();
    m_thread.join();
}

void TurnLookout::watch(const void* owner, LookFunction look, std::stop_source wake) {
    {
        std::lock_guard lock(m_mutex);
        m_watched.push_back({owner, std::move(look), std::move(wake)});
    }
    m_watchedAdded.notify_one();
}

void TurnLookout::unwatch(const void* owner) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_watched, [owner](const Watched& watched) { return watched.Owner == owner; });
}

void TurnLookout::run(std::stop_token stop) {
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(m_mutex);
            m_watchedAdded.wait(lock, [this] { return m_stopping || !m_watched.empty(); });
            if (m_stopping) {
                return;
            }
        }
        m_clock.sleepUnlessStopped(m_periodMs, stop);
        std::lock_guard lock(m_mutex);
        const std::int64_t roundAt = m_clock.NowMs();
        std::erase_if(m_watched, [roundAt](Watched& watched) {
            // Starts as true so that a look that throws still wakes its owner.
            bool turnShown = true;
            try {
                turnShown = watched.Look(roundAt);
            } catch (...) {
                // The owner's own pass, woken now, meets the failure where it can handle it.
            }
            if (!turnShown) {
                return false;
            }
            watched.Wake.request_stop();
            return true;
        });
    }
}
