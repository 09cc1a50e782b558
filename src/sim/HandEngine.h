// The rules of one table's No-Limit Texas Hold'em hands: seats and stacks, the moving dealer
// button, blinds, the four betting rounds, uncalled bets, side pots and the showdown. It knows
// nothing of time, windows or who decides: the table asks whose turn it is, feeds in moves and
// collects the dealer's lines the hand produces.
#pragma once

#include "cards/Card.h"
#include "sim/ChatLine.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class Street { None, PreFlop, Flop, Turn, River };

// "", "PreFlop", "Flop", "Turn", "River".
std::string_view streetName(Street street);

enum class MoveKind { Fold, Check, Call, Bet, Raise };

// "fold", "check", "call", "bet", "raise".
std::string_view moveName(MoveKind kind);

// Bet and Raise both mean "raise to RaiseTo" (the seat's total on this street); a RaiseTo of
// 0, or one below the minimum, is the minimum raise; one above the stack is all-in.
struct Move {
    MoveKind Kind = MoveKind::Fold;
    std::int64_t RaiseTo = 0;
};

struct Seat {
    std::string Name;
    bool IsHero = false;
    bool SittingOut = false;
    std::int64_t Stack = 0; // cents (chips at a tournament table)

    // The current hand.
    bool Dealt = false;
    bool Folded = false;
    bool AllIn = false;
    bool Acted = false;         // acted on this street since the last raise
    std::int64_t StreetBet = 0; // put in on this street
    std::int64_t HandTotal = 0; // put in during the whole hand
    std::array<Card, 2> Hole{}; // in dealt order

    bool Live() const { return Dealt && !Folded; }
};

struct Stakes {
    std::int64_t SmallBlind = 50;
    std::int64_t BigBlind = 100;
    std::int64_t BuyIn = 10000; // a busted stack is refilled to this before the next hand
    bool Chips = false;         // amounts are tournament chips, not dollars
};

// A seat's winnings from one pot at the showdown or uncontested.
struct PotAward {
    int SeatIndex = -1;
    std::int64_t Amount = 0;
};

class HandEngine {
public:
    // The button starts on firstButton and moves before every hand, so the first hand's
    // button is the next seat that plays.
    HandEngine(std::vector<Seat> seats, Stakes stakes, int firstButton);

    std::vector<Seat>& seats() { return m_seats; }
    const std::vector<Seat>& seats() const { return m_seats; }
    const Stakes& getStakes() const { return m_stakes; }

    // Seats that would be dealt in (not sitting out; busted stacks count, they are refilled).
    int playingSeatCount() const;

    // Refills busted stacks, moves the button, posts the blinds and deals two cards to every
    // playing seat from the top of the shuffled deck. The game-start line names the table
    // and the hand; the user's hole cards are announced for the hero seat. Needs two seats.
    void StartHand(const std::string& chatTableName, const std::string& handNumber,
                   const std::array<Card, 52>& shuffledDeck, std::vector<ChatLine>& out);

    // Between StartHand and the award of the last pot.
    bool HandRunning() const { return m_running; }
    Street CurrentStreet() const { return m_street; }
    // The seat whose turn it is, or -1 (between streets, all-in, or no hand).
    int ToAct() const { return m_toAct; }
    // True when the betting round is over and Advance must deal on (or show down).
    bool needsAdvance() const { return m_running && m_toAct < 0; }

    bool CanCheck(int seat) const;
    std::int64_t ToCall(int seat) const;
    std::int64_t CurrentBet() const { return m_currentBet; }
    std::int64_t MinRaiseTo() const;
    std::int64_t MaxRaiseTo(int seat) const;
    int RaisesThisStreet() const { return m_raises; }
    std::int64_t Pot() const;
    int Button() const { return m_button; }
    const std::vector<Card>& Board() const { return m_board; }
    const std::string& HandNumber() const { return m_handNumber; }
    // The winners of the hand that ended last, in award order.
    const std::vector<PotAward>& lastAwards() const { return m_awards; }

    // Applies the move of the seat to act. False (and nothing changes) when it is not that
    // seat's turn, or when it checks while facing a bet. A Bet or Raise that the stack cannot
    // make above the current bet is a call.
    bool apply(int seat, Move move, std::vector<ChatLine>& out);

    // Ends the betting round: returns an uncalled bet, then deals the next street, or shows
    // down after the river.
    void Advance(std::vector<ChatLine>& out);

private:
    int nextSeat(int from, bool (*eligible)(const Seat&)) const;
    int nextToAct(int after) const;
    void putIn(int seat, std::int64_t amount);
    void returnUncalled(std::vector<ChatLine>& out);
    void endStreet();
    void finishUncontested(std::vector<ChatLine>& out);
    void showdown(std::vector<ChatLine>& out);
    std::string amount(std::int64_t value) const;

    std::vector<Seat> m_seats;
    Stakes m_stakes;
    int m_button;
    bool m_running = false;
    Street m_street = Street::None;
    int m_toAct = -1;
    std::int64_t m_currentBet = 0;
    std::int64_t m_lastRaise = 0;
    int m_raises = 0;
    std::array<Card, 52> m_deck{};
    std::size_t m_deckTop = 0;
    std::vector<Card> m_board;
    std::string m_handNumber;
    std::vector<PotAward> m_awards;
};
