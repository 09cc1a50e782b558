// The action before the flop: a rejected hand is checked (or folded when checking is not
// offered) after a random response time; a kept hand is left to the user with a tone and
// the table window brought to the front until the user has acted.
#include "common/Tone.h"
#include "monitor/HandSelection.h"
#include "monitor/PlaySettings.h"
#include "monitor/TableMonitor.h"

#include <cmath>

std::int64_t TableMonitor::ResponseTimeMs() {
    const auto settings = CurrentPlaySettings();
    const long double r = m_env.Clock.Random01();
    return std::llround((r * (settings.ResponseMax - settings.ResponseMin) + settings.ResponseMin) *
                        1000.0L);
}

bool TableMonitor::StillOffered(WindowHandle control) {
    const WindowHandle check = CheckButton;
    const WindowHandle fold = FoldButton;
    const bool offered = ScanActionControls() && CheckButton == check && FoldButton == fold;
    CheckButton = check;
    FoldButton = fold;
    return offered && control != kNoWindow;
}

void TableMonitor::PlayAttentionTone() {
    PlayTone(m_env.Sound, m_env.Messages, 600, 40, 90);
}

void TableMonitor::Act() {
    const bool keep = KeepHand(Odds, HoleCards);
    const bool cardsKnown = !getCardRankChar(CardSetGet(HoleCards, 0)).empty();
    const bool preFlop = Info.Phase == HandPhase::PreFlop;

    if (!keep && cardsKnown && preFlop && CheckButton == kNoWindow) {
        m_env.Clock.SleepMs(ResponseTimeMs());
        if (!StillOffered(FoldButton)) {
            return;
        }
        m_env.Windows.Click(FoldButton);
        // Folded is the chat's word: the pass reads it from the room's fold line next.
        m_actClicked = true;
        return;
    }
    if (CheckButton != kNoWindow && !keep && preFlop && cardsKnown) {
        m_env.Clock.SleepMs(ResponseTimeMs());
        if (!StillOffered(CheckButton)) {
            return;
        }
        m_env.Windows.Click(CheckButton);
        m_actClicked = true;
        return;
    }

    // Left to the user: one table at a time sounds its tone and keeps its window in front.
    m_env.Locks.AttentionSemaphore.Wait(m_env.Clock, LockWaitTime);
    try {
        m_env.MainThread.Invoke([this] { PlayAttentionTone(); });
        while (ScanActionControls()) {
            m_env.Windows.BringToFront(TableWindow);
            m_env.Clock.SleepMs(100);
        }
    } catch (...) {
        m_env.Locks.AttentionSemaphore.Release();
        throw;
    }
    m_env.Locks.AttentionSemaphore.Release();
}
