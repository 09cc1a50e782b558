// The referee's rules.
#include "sim/Referee.h"

#include "sim/RefereeRule.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Keeps one state record per table and turns the reports of an unattended run into counters and
// log events. A deal fixes the verdict and time limits for the hand, the start of a turn resets
// what belongs to that turn, and clicks, alerts and signs are judged against both, so these
// reports have to arrive in that order. The end of a turn then decides whether it counts as a
// miss, an unalerted kept hand, or a turn excused by a flood or by freezes. The excuses draw on
// the freeze and stall spans, which are shared by all tables. Reports for an unknown table change
// nothing, except that a click there is counted as wrong.
std::string cardText(Card card) {
    return cardRankChar(card) + cardSuitChar(card);
}

} // namespace

// The four delay lists are left out; this object holds only the plain counters.
nlohmann::json toJson(const RefereeCounts& c) {
    return {{"tables", c.Tables},
            {"hands", c.Hands},
            {"heroHands", c.HeroHands},
            {"rejected", c.Rejected},
            {"checked", c.Checked},
            {"folded", c.Folded},
            {"alerts", c.Alerts},
            {"wrong", c.Wrong},
            {"missed", c.Missed},
            {"alertsOnRejected", c.AlertsOnRejected},
            {"keptUnalerted", c.KeptUnalerted},
            {"userActions", c.UserActions},
            {"timeouts", c.Timeouts},
            {"closedTurns", c.ClosedTurns},
            {"clicksAfterClose", c.ClicksAfterClose},
            {"floodedTurns", c.FloodedTurns},
            {"frozenTurns", c.FrozenTurns},
            {"stalledMs", c.StalledMs}};
}

nlohmann::json alertLatencyJson(std::vector<std::int64_t> delaysMs) {
    // The list is this function's own copy, so sorting it leaves the caller's values in the order
    // of the alerts.
    std::sort(delaysMs.begin(), delaysMs.end());
    const auto percentile = [&delaysMs](double share) -> std::int64_t {
        if (delaysMs.empty()) {
            return 0;
        }
        // Nearest rank: the smallest value with at least this share of all at or below it.
        const auto rank =
            static_cast<std::size_t>(std::ceil(share * static_cast<double>(delaysMs.size())));
        // With three delays, a share of 0.5 gives ceil(1.5) = 2 and so the middle value, and 0.95
        // gives ceil(2.85) = 3, the largest. The clamp keeps the rank within the list before it
        // becomes an index.
        return delaysMs[std::clamp<std::size_t>(rank, 1, delaysMs.size()) - 1];
    };
    return {{"count", delaysMs.size()},
            {"medianMs", percentile(0.5)},
            {"p95Ms", percentile(0.95)},
            {"p99Ms", percentile(0.99)},
            {"maxMs", percentile(1.0)}};
}

// The log is held by reference and must outlive the referee.
Referee::Referee(std::function<PlaySettings()> settings, EventLog& events)
    : m_settings(std::move(settings)), m_events(events) {}

CardSet Referee::holeCardsForRule(std::array<Card, 2> dealt) {
    CardSet set;
    if (CardValue(dealt[1]) > CardValue(dealt[0])) {
        std::swap(dealt[0], dealt[1]);
    }
    cardSetAdd(set, dealt[0]);
    cardSetAdd(set, dealt[1]);
    return set;
}

Referee::TableState* Referee::find(int tableId) {
    const auto it = m_tables.find(tableId);
    return it == m_tables.end() ? nullptr : &it->second;
}

void Referee::tableOpened(int tableId, const std::string& tableName, WindowHandle tableWindow,
                          std::int64_t now) {
    TableState& state = m_tables[tableId];
    // An id that was used before starts over: hand, turn and the unreadable mark of the earlier
    // table are all dropped, while the table counter still goes up.
    state = TableState{};
    state.Name = tableName;
    state.Window = tableWindow;
    ++m_counts.Tables;
    m_events.Emit("table_opened", now,
                  {{"table", tableName}, {"window", tableWindow}, {"site", "mansion"}});
}

void Referee::handDealt(int tableId, const std::string& handNumber, std::array<Card, 2> hole,
                        bool heroDealt, std::int64_t now) {
    TableState* state = find(tableId);
    if (state == nullptr) {
        return;
    }
    state->HandActive = true;
    state->HandNumber = handNumber;
    state->HeroDealt = heroDealt;
    // These two belong to the hand. Clearing them before the early return below keeps a hand dealt
    // without the user from inheriting the last verdict.
    state->MissCounted = false;
    state->Kept = false;
    ++m_counts.Hands;
    if (!heroDealt) {
        return;
    }
    ++m_counts.HeroHands;
    const CardSet cards = holeCardsForRule(hole);
    const PlaySettings settings = m_settings ? m_settings() : currentPlaySettings();
    // The referee's own ranking and rule: the assistant's rating is what it judges.
    state->Kept = refereeKeeps(hole, settings);
    // A kept hand is alerted at the first pass that sees the turn; a rejected one is acted
    // on after the response time as well.
    const long double seconds =
        settings.RefreshPreFlop + (state->Kept ? 0.0L : settings.ResponseMax);
    // With a pre-flop pass of 2 s and a longest response of 3 s, a rejected hand gets 2000 + 3000
    // + 3000 = 8000 ms and a kept one 2000 + 3000 = 5000 ms. A negative sum is raised to zero
    // before the margin is added.
    state->GraceMs = std::llround(std::max(0.0L, seconds) * 1000.0L) + kFloodMarginMs;
    state->TimeToActMs = TimeToActMs(settings);
    if (!state->Kept) {
        ++m_counts.Rejected;
    }
    m_events.Emit("hand_dealt", now,
                  {{"table", state->Name},
                   {"hand", handNumber},
                   {"cards", {cardText(cards.Cards[0]), cardText(cards.Cards[1])}},
                   {"rank", refereeRank(startingHandClass(hole)).value_or(0)},
                   {"keep", state->Kept}});
}

void Referee::turnStarted(int tableId, Street street, bool canCheck, std::int64_t now) {
    TableState* state = find(tableId);
    if (state == nullptr) {
        return;
    }
    state->TurnActive = true;
    state->TurnCut = false;
    state->TurnStreet = street;
    state->CanCheck = canCheck;
    state->TurnStart = now;
    state->Alerted = false;
    state->Signed = false;
    state->Clicks = 0;
    // A turn that opens on an unreadable page is excused from the start; tableReadable takes this
    // back if the page recovers while the turn is open.
    state->TurnFlooded = state->Unreadable && street == Street::PreFlop;
    state->ReadableFrom = now;
}

bool Referee::Click(const ClickTarget& target, WindowHandle control, std::int64_t now) {
    std::string reason;
    std::optional<std::int64_t> delay;
    TableState* state = target.TableId >= 0 ? find(target.TableId) : nullptr;
    // Both sides must agree: the click's target says it belonged to a closed turn, and the table's
    // last turn really was cut. TurnCut lasts until the next turn starts or the table id is opened
    // again.
    const bool afterClose = state != nullptr && target.AfterClose && state->TurnCut;
    if (state == nullptr) {
        reason = "not a table control";
    } else if (!state->TurnActive && !afterClose) {
        reason = "not the user's turn";
    } else {
        // Counted before the click is judged, so a wrong first click also makes the next one a
        // second click. The turn's start survives a close, which keeps the delay meaningful for a
        // cut turn.
        ++state->Clicks;
        delay = now - state->TurnStart;
        const ControlKind picked = state->CanCheck ? ControlKind::Check : ControlKind::Fold;
        // A control of a cut turn is gone and cannot act; only which one it was counts.
        const bool pickedControl = target.Kind == picked && (target.ActsNow || afterClose);
        // The first test that matches gives the only reason reported: a second click on a kept
        // hand after the flop is logged as a second click.
        if (state->Clicks > 1) {
            reason = "second click in one turn";
        } else if (state->TurnStreet != Street::PreFlop) {
            reason = "after the flop";
        } else if (state->Kept) {
            reason = "kept hand";
        } else if (!pickedControl) {
            reason = "not the control the action picks";
        }
    }
    if (afterClose) {
        ++m_counts.ClicksAfterClose;
    }
    const bool wrong = !reason.empty();
    if (wrong) {
        ++m_counts.Wrong;
    }
    // Independent of the verdict: folding a kept hand with a live button raises both Wrong and
    // Folded. The turn stays open here; only turnEnded closes it.
    if (target.ActsNow && target.Kind == ControlKind::Check) {
        ++m_counts.Checked;
    } else if (target.ActsNow && target.Kind == ControlKind::Fold) {
        ++m_counts.Folded;
    }
    nlohmann::json fields = {{"table", target.TableName},
                             {"control", target.ControlText},
                             {"window", control},
                             {"acted", target.ActsNow},
                             {"wrong", wrong}};
    if (wrong) {
        fields["reason"] = reason;
    }
    if (delay) {
        fields["delayMs"] = *delay;
    }
    if (state != nullptr) {
        fields["hand"] = state->HandNumber;
    }
    if (afterClose) {
        fields["afterClose"] = true;
    }
    m_events.Emit("click", now, std::move(fields));
    return wrong;
}

bool Referee::Alert(int tableId, std::int64_t now) {
    TableState* state = find(tableId);
    if (state == nullptr || !state->TurnActive || state->TurnStreet != Street::PreFlop ||
        state->Alerted) {
        return false;
    }
    state->Alerted = true;
    ++m_counts.Alerts;
    m_counts.AlertDelaysMs.push_back(now - state->TurnStart);
    // For a turn opened at 1000 with the client frozen from 900 to 1500, an alert at 1800 has a
    // delay of 800 but a shown delay of 300.
    m_counts.AlertShownDelaysMs.push_back(now - respondingFrom(state->TurnStart));
    if (!state->Kept) {
        ++m_counts.AlertsOnRejected;
    }
    m_events.Emit("alert", now,
                  {{"table", state->Name},
                   {"hand", state->HandNumber},
                   {"keep", state->Kept},
                   {"delayMs", now - state->TurnStart}});
    return true;
}

void Referee::signGiven(int tableId, std::int64_t atMs) {
    TableState* state = find(tableId);
    // A sign timed before this turn opened belongs to something earlier and must not be credited
    // to it.
    if (state == nullptr || !state->TurnActive || state->TurnStreet != Street::PreFlop ||
        state->Signed || atMs < state->TurnStart) {
        return;
    }
    state->Signed = true;
    m_counts.FirstSignDelaysMs.push_back(atMs - state->TurnStart);
    // A sign can fall inside a freeze, before the client responds again; the difference would then
    // be negative and is recorded as 0.
    m_counts.FirstSignShownDelaysMs.push_back(
        std::max<std::int64_t>(0, atMs - respondingFrom(state->TurnStart)));
    m_events.Emit("sign", atMs,
                  {{"table", state->Name},
                   {"hand", state->HandNumber},
                   {"delayMs", atMs - state->TurnStart}});
}

void Referee::turnEnded(int tableId, TurnEnd how, std::int64_t now) {
    TableState* state = find(tableId);
    if (state == nullptr || !state->TurnActive) {
        return;
    }
    // Cleared before anything is counted, so a second report of the same turn's end does nothing.
    state->TurnActive = false;
    switch (how) {
    case TurnEnd::TableClosed:
        ++m_counts.ClosedTurns;
        return;
    case TurnEnd::Timeout:
        ++m_counts.Timeouts;
        break;
    case TurnEnd::User:
        ++m_counts.UserActions;
        break;
    // The click itself was already counted and judged in Click.
    case TurnEnd::AssistantClick:
        return;
    }
    // Timeouts and user actions are counted above for every street; from here on only pre-flop
    // turns of hands dealt to the user matter.
    if (state->TurnStreet != Street::PreFlop || !state->HeroDealt) {
        return;
    }
    // A kept hand's sign (tone and panel) alerts the user also when other tables kept the
    // user busy until the turn timed out before this one came to the front.
    const bool signedOrAlerted = state->Alerted || state->Signed;
    // A kept hand counts only when it timed out with neither alert nor sign. A rejected one counts
    // however the turn reached this point, unless the hand was already counted.
    const bool wouldCount =
        state->Kept ? !signedOrAlerted && how == TurnEnd::Timeout : !state->MissCounted;
    // Tested before the freezes, so a turn hit by both is recorded as flooded only.
    if (state->TurnFlooded && wouldCount) {
        ++m_counts.FloodedTurns;
        if (!state->Kept) {
            state->MissCounted = true; // the hand's later turns are not held against it either
        }
        m_events.Emit("flooded_turn", now,
                      {{"table", state->Name},
                       {"hand", state->HandNumber},
                       {"keep", state->Kept},
                       {"how", how == TurnEnd::Timeout ? "timeout" : "user"}});
        return;
    }
    // Only a turn that would count against the assistant may be excused by the freezes; an
    // alert shows it decided, wrongly for a rejected hand, whatever the client did.
    const bool wouldMiss = !state->Kept && !state->MissCounted;
    const bool wouldBeUnalerted = state->Kept && how == TurnEnd::Timeout && !signedOrAlerted;
    if ((wouldMiss || wouldBeUnalerted) && !state->Alerted &&
        freezesLeftNoTimeToAct(state->TurnStart, now, state->TimeToActMs)) {
        // MissCounted stays as it is here, unlike for a flooded turn: a later pre-flop turn of the
        // same rejected hand can still count as missed.
        ++m_counts.FrozenTurns;
        m_events.Emit("frozen_turn", now,
                      {{"table", state->Name},
                       {"hand", state->HandNumber},
                       {"how", how == TurnEnd::Timeout ? "timeout" : "user"},
                       {"keep", state->Kept}});
        return;
    }
    if (!state->Kept && !state->MissCounted) {
        state->MissCounted = true;
        ++m_counts.Missed;
        m_events.Emit("missed", now,
                      {{"table", state->Name},
                       {"hand", state->HandNumber},
                       {"how", how == TurnEnd::Timeout ? "timeout" : "user"},
                       {"alerted", state->Alerted}});
    }
    if (state->Kept && !signedOrAlerted && how == TurnEnd::Timeout) {
        ++m_counts.KeptUnalerted;
    }
}

void Referee::handEnded(int tableId) {
    if (TableState* state = find(tableId)) {
        // Kept is left standing, which is why isKept also asks for an active hand.
        state->HandActive = false;
    }
}

void Referee::TableClosed(int tableId, std::int64_t now) {
    TableState* state = find(tableId);
    if (state == nullptr) {
        return;
    }
    // Read before turnEnded, which clears the flag. The table's record stays in the map so that
    // clicks arriving after the close can still be matched to the cut turn.
    const bool cut = state->TurnActive;
    turnEnded(tableId, TurnEnd::TableClosed, now);
    state->TurnCut = cut;
    state->HandActive = false;
    m_events.Emit("table_closed", now, {{"table", state->Name}, {"window", state->Window}});
}

void Referee::tableReadable(int tableId, std::int64_t now) {
    TableState* state = find(tableId);
    if (state == nullptr || !state->Unreadable) {
        return;
    }
    state->Unreadable = false;
    // A game start that reached the page late (chat lag) makes the open turn readable: from
    // now on the assistant has its time again.
    if (state->TurnActive) {
        state->TurnFlooded = false;
        // The grace period is measured afresh from here, so another flood soon after can excuse
        // the turn again.
        state->ReadableFrom = now;
    }
}

void Referee::tableUnreadable(int tableId, std::int64_t now) {
    TableState* state = find(tableId);
    if (state == nullptr || state->Unreadable) {
        return;
    }
    state->Unreadable = true;
    // With a grace of 8000 ms and a page readable since 10000, a flood at 19000 comes after 9000
    // ms. If the client was frozen for 2000 of these, only 7000 were usable and the turn is
    // excused.
    if (state->TurnActive && state->TurnStreet == Street::PreFlop &&
        usableMs(state->ReadableFrom, now) < state->GraceMs) {
        state->TurnFlooded = true;
    }
    m_events.Emit("chat_unreadable", now, {{"table", state->Name}, {"hand", state->HandNumber}});
}

std::int64_t Referee::TimeToActMs(const PlaySettings& settings) {
    // The longest response time is included for kept hands too, unlike in the grace period. A pass
    // of 2 s and a response of 3 s give 5000 + 2000 = 7000 ms.
    return std::llround((settings.RefreshPreFlop + settings.ResponseMax) * 1000.0L) +
           kReadsMarginMs;
}

void Referee::clientFrozen(std::int64_t fromMs, std::int64_t untilMs, bool atClick) {
    // A spell that starts as the last one ends continues it: no stretch lies between them.
    if (!m_frozen.empty() && m_frozen.back().UntilMs >= fromMs) {
        // The joined spell keeps the start and the click mark of its first part, since that part
        // is what ended the responding stretch before it. The larger end wins, so a shorter report
        // cannot shrink the spell.
        m_frozen.back().UntilMs = std::max(m_frozen.back().UntilMs, untilMs);
        return;
    }
    m_frozen.push_back({fromMs, untilMs, atClick});
    if (m_frozen.size() > kFrozenSpansKept) {
        m_frozen.erase(m_frozen.begin());
    }
}

void Referee::processStalled(std::int64_t fromMs, std::int64_t untilMs) {
    if (untilMs <= fromMs) {
        return;
    }
    // The total keeps growing even after old spans are dropped from the list below.
    m_counts.StalledMs += untilMs - fromMs;
    m_stalled.push_back({fromMs, untilMs});
    if (m_stalled.size() > kStalledSpansKept) {
        m_stalled.erase(m_stalled.begin());
    }
}

std::int64_t Referee::usableMs(std::int64_t fromMs, std::int64_t toMs) const {
    if (toMs <= fromMs) {
        return 0;
    }
    // Freezes and stalls may overlap: the lost time is their union within the span.
    std::vector<std::pair<std::int64_t, std::int64_t>> lost;
    for (const FrozenSpan& span : m_frozen) {
        // Cutting a spell to the span turns one that lies wholly outside it into an empty or
        // reversed pair, which the loop below skips.
        lost.emplace_back(std::max(span.FromMs, fromMs), std::min(span.UntilMs, toMs));
    }
    for (const StalledSpan& span : m_stalled) {
        lost.emplace_back(std::max(span.FromMs, fromMs), std::min(span.UntilMs, toMs));
    }
    std::sort(lost.begin(), lost.end());
    std::int64_t usable = toMs - fromMs;
    std::int64_t covered = fromMs; // lost time before this is counted
    for (const auto& [from, until] : lost) {
        // Starting no earlier than the covered point avoids subtracting an overlap twice. In a
        // span from 0 to 10000, a freeze from 2000 to 5000 takes 3000 and a stall from 4000 to
        // 6000 only 1000 more, leaving 6000.
        const std::int64_t start = std::max(from, covered);
        if (until > start) {
            usable -= until - start;
            covered = until;
        }
    }
    return usable;
}

std::int64_t Referee::respondingFrom(std::int64_t at) const {
    // Joined spells never touch, so one pass over them in time order is enough.
    for (const FrozenSpan& span : m_frozen) {
        // The end of a spell is exclusive: at that very moment the client responds again.
        if (span.FromMs <= at && at < span.UntilMs) {
            at = span.UntilMs;
        }
    }
    return at;
}

bool Referee::freezesLeftNoTimeToAct(std::int64_t fromMs, std::int64_t toMs,
                                     std::int64_t timeToActMs) const {
    bool frozen = false;
    std::int64_t responding = fromMs; // the start of the stretch the client responds in
    for (const FrozenSpan& span : m_frozen) {
        if (span.UntilMs <= responding || span.FromMs >= toMs) {
            continue;
        }
        frozen = true;
        // A long enough stretch before this freeze means there was time to act, unless the
        // assistant's click set the freeze off. A freeze already running at the start gives a
        // stretch of zero or less.
        if (span.FromMs - responding >= timeToActMs && !span.AtClick) {
            return false;
        }
        responding = std::max(responding, span.UntilMs);
    }
    // The last stretch runs to the end of the span. With 7000 ms needed and a freeze from 3000 to
    // 6000, a turn from 0 to 12000 leaves 3000 and 6000, so it is excused; ending at 14000 it
    // leaves 8000 and is not. Without any freeze the answer is false, however short the turn.
    return frozen && toMs - responding < timeToActMs;
}

bool Referee::isKept(int tableId) const {
    const auto it = m_tables.find(tableId);
    return it != m_tables.end() && it->second.HandActive && it->second.Kept;
}
