// The betting rules and the pot awards of the simulated table.
#include "sim/HandEngine.h"

#include "cards/HandEvaluator.h"
#include "cards/HandNames.h"

#include <algorithm>

namespace {

// Asked after StartHand's rebuys, so a seat fails only by sitting out or when the buy-in itself is
// not positive.
bool isPlaying(const Seat& seat) {
    return !seat.SittingOut && seat.Stack > 0;
}

// Seat::Live as a plain function, the form in which nextSeat takes its test.
bool isLive(const Seat& seat) {
    return seat.Live();
}

} // namespace

std::string_view streetName(Street street) {
    switch (street) {
    case Street::None:
        return "";
    case Street::PreFlop:
        return "PreFlop";
    case Street::Flop:
        return "Flop";
    case Street::Turn:
        return "Turn";
    case Street::River:
        return "River";
    }
    return "";
}

std::string_view moveName(MoveKind kind) {
    switch (kind) {
    case MoveKind::Fold:
        return "fold";
    case MoveKind::Check:
        return "check";
    case MoveKind::Call:
        return "call";
    case MoveKind::Bet:
        return "bet";
    case MoveKind::Raise:
        return "raise";
    }
    return "";
}

HandEngine::HandEngine(std::vector<Seat> seats, Stakes stakes, int firstButton)
    : m_seats(std::move(seats)), m_stakes(stakes), m_button(firstButton) {}

int HandEngine::playingSeatCount() const {
    return static_cast<int>(std::count_if(m_seats.begin(), m_seats.end(),
                                          [](const Seat& seat) { return !seat.SittingOut; }));
}

std::string HandEngine::amount(std::int64_t value) const {
    return formatAmount(value, m_stakes.Chips);
}

// Searches upwards by index from the seat after from, wrapping round, and tries from itself last,
// so a lone eligible seat finds itself. -1 means that no seat fits. The double modulo keeps a
// negative from in range: with 6 seats, from -2 and step 1 give -1, which becomes 5.
int HandEngine::nextSeat(int from, bool (*eligible)(const Seat&)) const {
    const int count = static_cast<int>(m_seats.size());
    for (int step = 1; step <= count; ++step) {
        const int index = ((from + step) % count + count) % count;
        if (eligible(m_seats[index])) {
            return index;
        }
    }
    return -1;
}

// Picks the first seat after the given one that can still move and either owes chips or has not
// acted since the last raise. -1 means the betting round is over, which needsAdvance reads off
// m_toAct.
int HandEngine::nextToAct(int after) const {
    const int count = static_cast<int>(m_seats.size());
    const auto canMove = [](const Seat& seat) { return seat.Live() && !seat.AllIn; };
    const auto movers = std::count_if(m_seats.begin(), m_seats.end(), canMove);
    for (int step = 1; step <= count; ++step) {
        const Seat& seat = m_seats[((after + step) % count + count) % count];
        if (!canMove(seat)) {
            continue;
        }
        // With one opponent all-in for 300, a player who has also put in 300 gets no turn even if
        // he has not acted; with only 100 in he owes 200 and must decide.
        const bool owes = seat.StreetBet < m_currentBet;
        // The last player who can still move has nobody to bet against once he owes nothing.
        if (owes || (!seat.Acted && movers > 1)) {
            return ((after + step) % count + count) % count;
        }
    }
    return -1;
}

// The one place where chips leave a stack. The value is cut to what the seat has: a seat with 60
// that should post 100 puts in 60 and is all-in.
void HandEngine::putIn(int seat, std::int64_t value) {
    Seat& s = m_seats[seat];
    value = std::min(value, s.Stack);
    s.Stack -= value;
    s.StreetBet += value;
    s.HandTotal += value;
    if (s.Stack == 0) {
        s.AllIn = true;
    }
}

void HandEngine::StartHand(const std::string& chatTableName, const std::string& handNumber,
                           const std::array<Card, 52>& shuffledDeck, std::vector<ChatLine>& out) {
    // The awards and the board of the previous hand stay readable until this point.
    m_awards.clear();
    m_board.clear();
    m_deck = shuffledDeck;
    m_deckTop = 0;
    m_handNumber = handNumber;
    m_currentBet = 0;
    m_lastRaise = m_stakes.BigBlind;
    m_raises = 0;

    out.push_back(dealerLine("Game starts, " + chatTableName + ", hand #" + handNumber));
    for (Seat& seat : m_seats) {
        seat.Dealt = false;
        seat.Folded = false;
        seat.AllIn = false;
        seat.Acted = false;
        seat.StreetBet = 0;
        seat.HandTotal = 0;
        seat.Hole = {};
        if (!seat.SittingOut && seat.Stack <= 0) {
            seat.Stack = m_stakes.BuyIn;
            out.push_back(dealerLine(seat.Name + " rebuys for " + amount(seat.Stack)));
        }
    }
    const int players = static_cast<int>(std::count_if(m_seats.begin(), m_seats.end(), isPlaying));
    // The game-start line and any rebuys are already written when a hand fails for want of
    // players.
    if (players < 2) {
        m_running = false;
        m_toAct = -1;
        return;
    }
    // Fixed for the whole hand: Live looks only at Dealt and Folded, so a seat that begins to sit
    // out in mid-hand stays in it until it folds.
    for (Seat& seat : m_seats) {
        seat.Dealt = isPlaying(seat);
    }

    m_button = nextSeat(m_button, isPlaying);
    // Heads-up the button posts the small blind.
    const int smallBlind = players == 2 ? m_button : nextSeat(m_button, isPlaying);
    const int bigBlind = nextSeat(smallBlind, isPlaying);
    out.push_back(dealerLine(m_seats[m_button].Name + " has the dealer button"));
    putIn(smallBlind, m_stakes.SmallBlind);
    out.push_back(dealerLine(m_seats[smallBlind].Name + " posts the small blind (" +
                             amount(m_seats[smallBlind].StreetBet) + ")"));
    putIn(bigBlind, m_stakes.BigBlind);
    out.push_back(dealerLine(m_seats[bigBlind].Name + " posts the big blind (" +
                             amount(m_seats[bigBlind].StreetBet) + ")"));
    for (const Seat& seat : m_seats) {
        m_currentBet = std::max(m_currentBet, seat.StreetBet);
    }

    // Two rounds of one card each, starting left of the button.
    const auto dealt = [](const Seat& seat) { return seat.Dealt; };
    // Afterwards m_deckTop is twice the number of players, and Advance goes on from there: with 6
    // players it burns index 12 and the flop is 13 to 15.
    for (int round = 0; round < 2; ++round) {
        int seat = m_button;
        for (int i = 0; i < players; ++i) {
            seat = nextSeat(seat, dealt);
            m_seats[seat].Hole[round] = m_deck[m_deckTop++];
        }
    }
    for (const Seat& seat : m_seats) {
        if (seat.IsHero && seat.Dealt) {
            out.push_back(dealerCardsLine("Your hole cards are ", {seat.Hole[0], seat.Hole[1]}));
        }
    }

    m_running = true;
    m_street = Street::PreFlop;
    // Posting a blind does not set Acted, so the big blind still gets a turn when everybody has
    // only called. Heads-up, the search from the big blind reaches the button first.
    m_toAct = nextToAct(bigBlind);
}

bool HandEngine::CanCheck(int seat) const {
    return seat >= 0 && seat < static_cast<int>(m_seats.size()) &&
           m_seats[seat].StreetBet >= m_currentBet;
}

// Capped at the stack: facing 300 with 100 in and 150 behind, a seat has 150 to call, not 200.
std::int64_t HandEngine::ToCall(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(m_seats.size())) {
        return 0;
    }
    const Seat& s = m_seats[seat];
    return std::min(std::max<std::int64_t>(m_currentBet - s.StreetBet, 0), s.Stack);
}

// A total for the street, not an increment. With blinds of 50/100 the first raise goes to at least
// 200; after a raise to 300 the last raise is 200, so the next must reach 500. With nothing bet
// yet it is the big blind.
std::int64_t HandEngine::MinRaiseTo() const {
    return m_currentBet + std::max(m_lastRaise, m_stakes.BigBlind);
}

// Also a total for the street: 100 already in and 900 behind make 1000.
std::int64_t HandEngine::MaxRaiseTo(int seat) const {
    if (seat < 0 || seat >= static_cast<int>(m_seats.size())) {
        return 0;
    }
    return m_seats[seat].StreetBet + m_seats[seat].Stack;
}

// Includes the bets of the current street, since putIn raises HandTotal at once, and is 0 again
// after the awards.
std::int64_t HandEngine::Pot() const {
    std::int64_t pot = 0;
    for (const Seat& seat : m_seats) {
        pot += seat.HandTotal;
    }
    return pot;
}

bool HandEngine::apply(int seat, Move move, std::vector<ChatLine>& out) {
    if (!m_running || seat != m_toAct) {
        return false;
    }
    Seat& s = m_seats[seat];
    const auto allInSuffix = [&s] {
        return s.AllIn ? std::string(" and is all-in") : std::string();
    };

    MoveKind kind = move.Kind;
    // Facing 500 with 100 in and 300 behind, the seat reaches only 400, so its raise becomes a
    // call of 300 and puts it all-in.
    if ((kind == MoveKind::Bet || kind == MoveKind::Raise) && MaxRaiseTo(seat) <= m_currentBet) {
        kind = MoveKind::Call;
    }
    switch (kind) {
    case MoveKind::Fold:
        s.Folded = true;
        out.push_back(dealerLine(s.Name + " folds"));
        break;
    case MoveKind::Check:
        // Refused before anything has changed, so the seat keeps its turn and can be given another
        // move.
        if (s.StreetBet < m_currentBet) {
            return false;
        }
        s.Acted = true;
        out.push_back(dealerLine(s.Name + " checks"));
        break;
    case MoveKind::Call: {
        // Already capped at the stack, so the amount in the dealer's line is exactly what putIn
        // takes.
        const std::int64_t owed = ToCall(seat);
        s.Acted = true;
        if (owed == 0) {
            out.push_back(dealerLine(s.Name + " checks"));
        } else {
            putIn(seat, owed);
            out.push_back(dealerLine(s.Name + " calls " + amount(owed) + allInSuffix()));
        }
        break;
    }
    case MoveKind::Bet:
    case MoveKind::Raise: {
        // The minimum is applied before the stack's limit, so a short stack may end below the
        // minimum: with a minimum of 500 and a maximum of 400 the target is 400.
        const std::int64_t target =
            std::min(std::max(move.RaiseTo, MinRaiseTo()), MaxRaiseTo(seat));
        // A short all-in does not change the size the next raise must reach.
        m_lastRaise = std::max(m_lastRaise, target - m_currentBet);
        // Read before m_currentBet is overwritten. The wording follows the bet and not the move's
        // kind: pre-flop the blinds already are a bet, so even a Bet is reported as "raises to".
        const bool opening = m_currentBet == 0;
        putIn(seat, target - s.StreetBet);
        m_currentBet = target;
        ++m_raises;
        // Everyone else has to answer the raise. Folded and all-in seats lose the flag too, which
        // is harmless as nextToAct passes them over.
        for (Seat& other : m_seats) {
            other.Acted = false;
        }
        s.Acted = true;
        out.push_back(dealerLine(s.Name + (opening ? " bets " : " raises to ") + amount(target) +
                                 allInSuffix()));
        break;
    }
    }

    // All-in seats are still live, so the hand ends here only when everyone else has folded.
    if (std::count_if(m_seats.begin(), m_seats.end(), isLive) == 1) {
        finishUncontested(out);
        return true;
    }
    // When this gives -1 no card is dealt yet; the caller sees needsAdvance and calls Advance when
    // it wants the hand to go on.
    m_toAct = nextToAct(seat);
    return true;
}

// Compares the highest street bet with the second highest, folded seats included, as their chips
// matched part of the bet too. Bets of 500, 200 and a folded 200 send 300 back; a tie at the top
// returns nothing.
void HandEngine::returnUncalled(std::vector<ChatLine>& out) {
    if (m_seats.empty()) {
        return;
    }
    int top = 0;
    for (int i = 1; i < static_cast<int>(m_seats.size()); ++i) {
        if (m_seats[i].StreetBet > m_seats[top].StreetBet) {
            top = i;
        }
    }
    std::int64_t second = 0;
    for (int i = 0; i < static_cast<int>(m_seats.size()); ++i) {
        if (i != top) {
            second = std::max(second, m_seats[i].StreetBet);
        }
    }
    if (m_seats[top].StreetBet <= second) {
        return;
    }
    Seat& s = m_seats[top];
    const std::int64_t back = s.StreetBet - second;
    s.StreetBet -= back;
    s.HandTotal -= back;
    s.Stack += back;
    // The seat has chips again. nextToAct still gives it no turn on later streets if nobody else
    // can move.
    s.AllIn = false;
    out.push_back(dealerLine("Uncalled bet of " + amount(back) + " returned to " + s.Name));
}

// Must come after returnUncalled, which needs the street bets cleared here. HandTotal is kept,
// because the showdown builds the side pots from it.
void HandEngine::endStreet() {
    for (Seat& seat : m_seats) {
        seat.StreetBet = 0;
        seat.Acted = false;
    }
    m_currentBet = 0;
    m_lastRaise = m_stakes.BigBlind;
    m_raises = 0;
}

// The uncalled part goes back before the pot is counted: with blinds of 50 and 100 and a raise to
// 300 that all fold to, 200 is returned and the award is 250.
void HandEngine::finishUncontested(std::vector<ChatLine>& out) {
    returnUncalled(out);
    const int winner = nextSeat(m_button, isLive);
    const std::int64_t pot = Pot();
    m_seats[winner].Stack += pot;
    m_awards.push_back({winner, pot});
    out.push_back(dealerLine(m_seats[winner].Name + " wins the pot (" + amount(pot) + ")"));
    for (Seat& seat : m_seats) {
        seat.StreetBet = 0;
        seat.HandTotal = 0;
    }
    m_running = false;
    m_toAct = -1;
}

// Each call moves the hand on by one street. When no more betting is possible m_toAct stays -1, so
// needsAdvance holds again and repeated calls run the board out to the showdown.
void HandEngine::Advance(std::vector<ChatLine>& out) {
    if (!needsAdvance()) {
        return;
    }
    returnUncalled(out);
    endStreet();
    if (m_street == Street::River) {
        showdown(out);
        return;
    }
    ++m_deckTop; // the burn card
    if (m_street == Street::PreFlop) {
        for (int i = 0; i < 3; ++i) {
            m_board.push_back(m_deck[m_deckTop++]);
        }
        m_street = Street::Flop;
        out.push_back(dealerCardsLine("The flop is ", m_board));
    } else {
        m_board.push_back(m_deck[m_deckTop++]);
        m_street = m_street == Street::Flop ? Street::Turn : Street::River;
        out.push_back(dealerCardsLine(m_street == Street::Turn ? "The turn is " : "The river is ",
                                      {m_board.back()}));
    }
    m_toAct = nextToAct(m_button);
}

// Relies on Advance having returned the uncalled bet and on five board cards. It ranks the hands,
// splits the chips into pots by all-in level and pays each pot to the best hands that may win it.
void HandEngine::showdown(std::vector<ChatLine>& out) {
    const int count = static_cast<int>(m_seats.size());
    // Seats in order from the left of the button, with their hands' values.
    std::vector<int> order;
    std::vector<HandValue> values(m_seats.size(), 0);
    std::vector<std::string> names(m_seats.size());
    for (int step = 1; step <= count; ++step) {
        const int index = (m_button + step) % count;
        const Seat& seat = m_seats[index];
        if (!seat.Live()) {
            continue;
        }
        order.push_back(index);
        R7CardHand hand;
        hand.Cards = {seat.Hole[0], seat.Hole[1], m_board[0], m_board[1],
                      m_board[2],   m_board[3],   m_board[4]};
        a7CardEvaluate(hand);
        values[index] = hand.Value;
        names[index] = a7CardGetHandName(hand);
        out.push_back(dealerCardsLine(seat.Name + " shows ", {seat.Hole[0], seat.Hole[1]}));
    }

    // One pot per all-in level of the players still in; each holds what every seat put in
    // between the previous level and its own.
    std::vector<std::int64_t> levels;
    // Live totals of 100, 300 and 300 with a folded 50 give the levels 100 and 300: a first pot of
    // 350 open to all three, and a second of 400 for the last two.
    for (const int index : order) {
        levels.push_back(m_seats[index].HandTotal);
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    struct SidePot {
        std::int64_t Amount = 0;
        std::vector<int> Eligible;
    };
    std::vector<SidePot> pots;
    std::int64_t previous = 0;
    for (const std::int64_t level : levels) {
        SidePot pot;
        for (const Seat& seat : m_seats) {
            pot.Amount += std::min(seat.HandTotal, level) - std::min(seat.HandTotal, previous);
        }
        for (const int index : order) {
            if (m_seats[index].HandTotal >= level) {
                pot.Eligible.push_back(index);
            }
        }
        if (pot.Amount > 0) {
            pots.push_back(std::move(pot));
        }
        previous = level;
    }
    // Money of folded seats above the last level (cannot happen after uncalled bets are
    // returned, but no chip may vanish).
    std::int64_t rest = 0;
    for (const Seat& seat : m_seats) {
        rest += seat.HandTotal - std::min(seat.HandTotal, previous);
    }
    if (rest > 0 && !pots.empty()) {
        pots.back().Amount += rest;
    }

    for (std::size_t p = 0; p < pots.size(); ++p) {
        const SidePot& pot = pots[p];
        HandValue best = 0;
        for (const int index : pot.Eligible) {
            best = std::max(best, values[index]);
        }
        std::vector<int> winners;
        for (const int index : pot.Eligible) {
            if (values[index] == best) {
                winners.push_back(index);
            }
        }
        // Each level comes from a player still in, so his pot has at least one winner to divide
        // by. A pot of 1001 among three pays 335, 333 and 333.
        const std::int64_t share = pot.Amount / static_cast<std::int64_t>(winners.size());
        std::int64_t oddChips = pot.Amount - share * static_cast<std::int64_t>(winners.size());
        const std::string potName =
            pots.size() == 1 ? "the pot"
                             : (p == 0 ? "the main pot" : "side pot " + std::to_string(p));
        for (const int index : winners) {
            // The odd chips go to the first winner left of the button.
            const std::int64_t won = share + oddChips;
            oddChips = 0;
            m_seats[index].Stack += won;
            m_awards.push_back({index, won});
            out.push_back(dealerLine(m_seats[index].Name + " wins " + amount(won) + " from " +
                                     potName + " with " + names[index]));
        }
    }
    for (Seat& seat : m_seats) {
        seat.StreetBet = 0;
        seat.HandTotal = 0;
    }
    m_running = false;
    m_toAct = -1;
}
