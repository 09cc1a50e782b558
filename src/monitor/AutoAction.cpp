// The action before the flop: a rejected hand is checked (or folded when checking is not
// offered) after a random response time; a kept hand is left to the user with a tone and
// the table window brought to the front until the user has acted.
#include "common/AttentionQueue.h"
#include "common/Tone.h"
#include "monitor/HandSelection.h"
#include "monitor/PlaySettings.h"
#include "monitor/TableMonitor.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// How often the buttons are looked at while the response time runs. A client may hide an
// ended turn's buttons and show the same windows again for a later turn; only a look in the
// gap between the two tells them apart, and the gap lasts seconds (the rest of the hand and
// the next deal), so a look every 100 ms sees it even on a starved machine.
constexpr std::int64_t kTurnWatchMs = 100;

} // namespace

std::int64_t TableMonitor::responseTimeMs() {
    const auto settings = currentPlaySettings();
    const long double r = m_env.Clock.random01();
    return std::llround((r * (settings.ResponseMax - settings.ResponseMin) + settings.ResponseMin) *
                        1000.0L);
}

bool TableMonitor::sameTurnOnScreen(WindowHandle check, WindowHandle fold) {
    const bool offered = scanActionControls() && CheckButton == check && FoldButton == fold;
    CheckButton = check;
    FoldButton = fold;
    return offered;
}

bool TableMonitor::waitWatchingTurn(std::int64_t milliseconds, const char* action) {
    const WindowHandle check = CheckButton;
    const WindowHandle fold = FoldButton;
    // The wait is counted on the clock, not in steps slept: on a loaded machine each look
    // at the buttons and each countdown drawn can take longer than the step itself, and
    // summed steps would stretch a 3-second wait past the user's time to act.
    const std::int64_t clickAt = m_env.Clock.NowMs() + milliseconds;
    std::int64_t left = milliseconds;
    do {
        showCountdown(action, left);
        m_env.Clock.sleepMs(std::min(left, kTurnWatchMs));
        // The user switching autoplay off meanwhile cancels the click.
        if (!isAutoplayOn() || !sameTurnOnScreen(check, fold)) {
            return false;
        }
        left = clickAt - m_env.Clock.NowMs();
    } while (left > 0);
    return true;
}

void TableMonitor::showCountdown(const char* action, std::int64_t millisecondsLeft) {
    const long double seconds = static_cast<long double>(millisecondsLeft) / 1000.0L;
    std::string line = action;
    line += " in ";
    line += formatOneDecimal(seconds, Format);
    line += " s";
    if (line == Info.ShownStatusLine) {
        return;
    }
    // Recorded as shown, so that the pass's own status line replaces it afterwards.
    Info.ShownStatusLine = line;
    drawOnPanel([&line](ITablePanelView& panel) { panel.showStatus(line); });
}

bool TableMonitor::turnStillOnPage(const std::string& handNumber) {
    readChat();
    // A read the client did not answer in time comes back empty, which tells nothing of the
    // turn; giving up on it would start the response time over at the next pass, and a busy
    // page may no longer show the hand by then. One more read decides.
    if (Info.DocumentText.empty() && !terminated()) {
        readChat();
    }
    extractCurrentGame();
    if (Info.CurrentGameText != Info.LastGameText) {
        Info.LastGameTextLength = static_cast<std::int32_t>(Info.CurrentGameText.size());
        Info.LastGameText = Info.CurrentGameText;
        processGameText();
    }
    checkOwnFold();
    return chatShowsCurrentGame() && !handOverShown() && !Info.Folded &&
           Info.HandNumber == handNumber && Info.Phase == HandPhase::PreFlop;
}

bool TableMonitor::stillTheDecidedTurn(WindowHandle control, const std::string& handNumber) {
    const WindowHandle check = CheckButton;
    const WindowHandle fold = FoldButton;
    const char* action = control == CheckButton ? "Check" : "Fold";
    m_responseDelayMs = 0;
    if (control == kNoWindow) {
        return false;
    }
    // A click the client did not take has had its response time: the turn is looked at
    // afresh and clicked at once, as the user's time runs on.
    const bool retry = m_clickNotTakenHand == handNumber;
    m_responseDelayMs = retry ? 0 : responseTimeMs();
    // The page read is the slow step; the last look at the buttons comes after it, right
    // before the click.
    return (retry || waitWatchingTurn(m_responseDelayMs, action)) && turnStillOnPage(handNumber) &&
           sameTurnOnScreen(check, fold);
}

void TableMonitor::playAttentionTone() {
    playTone(m_env.Sound, m_env.Messages, 600, 40, 90);
}

Decision TableMonitor::decisionOnHand(KeepReason reason) const {
    Decision decision;
    decision.Table = TableTitle;
    decision.HandNumber = Info.HandNumber;
    if (cardSetCount(HoleCards) < 2) {
        decision.HoleCards.clear();
    } else {
        decision.HoleCards =
            cardRankChar(cardSetGet(HoleCards, 0)) + cardSuitChar(cardSetGet(HoleCards, 0)) + " " +
            cardRankChar(cardSetGet(HoleCards, 1)) + cardSuitChar(cardSetGet(HoleCards, 1));
    }
    decision.Rank = static_cast<int>(std::llround(Odds.HandRank));
    decision.Strength = Odds.Strength;
    decision.Reason = reason;
    return decision;
}

void TableMonitor::clickAfterResponseTime(WindowHandle control, DecisionAction action,
                                          Decision decision) {
    const std::string decidedHand = Info.HandNumber;
    // The last look before the click: no click lands once the program is ending.
    if (!stillTheDecidedTurn(control, decidedHand) || terminated()) {
        decision.Action = DecisionAction::None;
        decision.NoActionReason = isAutoplayOn() ? "turn ended" : "cancelled";
        decision.ResponseDelayMs = m_responseDelayMs;
        m_env.Decisions.Record(decision);
        return;
    }
    decision.ResponseDelayMs = m_responseDelayMs;
    if (!m_env.Windows.Click(control)) {
        // The client did not take the click (it has stopped responding): nothing was done, so
        // the turn stays open for the next pass to decide on afresh.
        m_clickNotTakenHand = decidedHand;
        decision.Action = DecisionAction::None;
        decision.NoActionReason = kNoActionClientNotResponding;
        m_env.Decisions.Record(decision);
        return;
    }
    m_clickNotTakenHand.clear();
    m_actClicked = true;
    decision.Action = action;
    decision.LatencyMs = m_env.Clock.NowMs() - m_turnSeenAtMs;
    m_env.Decisions.Record(decision);
}

void TableMonitor::act() {
    const KeepReason reason = keepHandReason(Odds, HoleCards, currentPlaySettings());
    const bool keep = reason != KeepReason::Rejected;
    const bool cardsKnown = !cardRankChar(cardSetGet(HoleCards, 0)).empty();
    const bool preFlop = Info.Phase == HandPhase::PreFlop;

    if (!keep && cardsKnown && preFlop && CheckButton == kNoWindow) {
        // Folded is the chat's word: the pass reads it from the room's fold line next.
        clickAfterResponseTime(FoldButton, DecisionAction::Fold, decisionOnHand(reason));
        return;
    }
    if (CheckButton != kNoWindow && !keep && preFlop && cardsKnown) {
        // Checking keeps the user in the hand, so Folded stays as it is.
        clickAfterResponseTime(CheckButton, DecisionAction::Check, decisionOnHand(reason));
        return;
    }

    alertUser(reason);
}

std::int64_t TableMonitor::giveSign() {
    updateStatus();
    std::int64_t signAt = 0;
    m_env.MainThread.invoke([this, &signAt] {
        signAt = m_env.Clock.NowMs();
        playAttentionTone();
    });
    m_env.Decisions.signGiven(TableWindow, signAt);
    return signAt;
}

void TableMonitor::signKeptTurnAhead() {
    // What the pass would find if the page has not moved on: the same hand, before the flop,
    // its cards kept, no click of its own yet. A page that has moved on to a rejected hand
    // costs one tone; nothing is clicked before the read.
    if (!Info.InHand || !actionStepWouldAct() || m_clickedHand == Info.HandNumber ||
        !isAutoplayOn() ||
        keepHandReason(Odds, HoleCards, currentPlaySettings()) == KeepReason::Rejected) {
        return;
    }
    m_signAheadHand = Info.HandNumber;
    m_signAheadAtMs = giveSign();
}

void TableMonitor::alertUser(KeepReason reason) {
    AttentionQueue& line = m_env.Locks.Attention;
    const std::int64_t openedAt = m_turnSeenAtMs;
    const std::size_t ahead = line.Join(TableWindow, openedAt, m_env.Clock.NowMs());
    Decision decision = decisionOnHand(reason);
    decision.Action = DecisionAction::Alert;
    decision.TablesAhead = static_cast<int>(ahead);
    bool recorded = false;
    std::int64_t signAt = 0;
    const auto record = [&](std::optional<std::int64_t> inFrontSince) {
        // The first in line is in front from the moment it joins, but it is raised only after
        // its sign: the front never comes before the sign.
        decision.FrontMs = inFrontSince ? std::max(*inFrontSince, signAt) - openedAt : -1;
        m_env.Decisions.Record(decision);
        recorded = true;
    };
    try {
        // Every kept table gives its sign at once, whichever table is in front; a sign given
        // ahead of this pass's read is this turn's, and it is not given twice.
        const bool signedAhead = m_signAheadAtMs >= openedAt && m_signAheadHand == Info.HandNumber;
        if (signedAhead) {
            signAt = m_signAheadAtMs;
            updateStatus();
        } else {
            signAt = giveSign();
        }
        m_signAheadAtMs = -1;
        decision.SignMs = signAt - openedAt;
        decision.LatencyMs = m_env.Clock.NowMs() - openedAt;
        while (!terminated() && scanActionControls()) {
            if (const auto inFrontSince = line.inFrontSince(TableWindow)) {
                if (!recorded) {
                    record(inFrontSince);
                }
                m_env.Windows.bringToFront(TableWindow);
            }
            m_env.Clock.sleepUnlessStopped(100, m_stop.get_token());
        }
    } catch (...) {
        line.Leave(TableWindow, m_env.Clock.NowMs());
        throw;
    }
    // A table the one before it raised on leaving may see its own turn end before it looks.
    const auto inFrontSince = line.inFrontSince(TableWindow);
    // The next table in line comes to the front the moment this turn ends, not at its own
    // monitor's next look; nothing is raised once the program is ending.
    const WindowHandle next = line.Leave(TableWindow, m_env.Clock.NowMs());
    if (next != kNoWindow && !terminated()) {
        m_env.Windows.bringToFront(next);
    }
    if (!recorded) {
        record(inFrontSince);
    }
}
