// The simulated table's hand rules: blinds and the button, betting, uncalled bets, showdown
// awards with the project's evaluator, split and side pots, and chip conservation.
#include "sim/HandEngine.h"
#include "sim/BotStrategy.h"
#include "sim/ChatFormat.h"
#include "sim/SeededRandom.h"

#include "SimTestCards.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Drops the last two characters of the formatted line so that tests can compare bare text. The
// formatted text must be at least two characters long for the subtraction to mean anything.
std::string textOf(const ChatLine& line) {
    return mansionLineText(line).substr(0, mansionLineText(line).size() - 2);
}

std::vector<std::string> texts(const std::vector<ChatLine>& lines) {
    std::vector<std::string> out;
    for (const ChatLine& line : lines) {
        out.push_back(textOf(line));
    }
    return out;
}

// Matches a whole line exactly. Tests that know just the beginning of a line use std::any_of with
// rfind(prefix, 0) == 0 instead.
bool contains(const std::vector<ChatLine>& lines, const std::string& text) {
    const auto all = texts(lines);
    return std::find(all.begin(), all.end(), text) != all.end();
}

// Takes at most six stacks, because the names come from a six-entry array. The default hero of -1
// matches no index, so nobody is the hero. A hero seat loses its usual name: with hero = 2, "cy"
// becomes "hero" in the dealer's lines.
std::vector<Seat> makeSeats(const std::vector<std::int64_t>& stacks, int hero = -1) {
    const char* names[] = {"ann", "ben", "cy", "dee", "eli", "fay"};
    std::vector<Seat> seats(stacks.size());
    for (std::size_t i = 0; i < stacks.size(); ++i) {
        seats[i].Name = names[i];
        seats[i].Stack = stacks[i];
        seats[i].IsHero = static_cast<int>(i) == hero;
        if (seats[i].IsHero) {
            seats[i].Name = "hero";
        }
    }
    return seats;
}

// Pot() already holds the bets of the running street (150 right after blinds of 50 and 100), so
// pot plus stacks counts each chip once. Adding StreetBet as well would count those bets twice.
std::int64_t totalChips(const HandEngine& engine) {
    std::int64_t total = engine.Pot();
    for (const Seat& seat : engine.seats()) {
        total += seat.Stack;
    }
    return total;
}

// Plays the rest of the hand: every seat to act calls (or checks), streets are dealt.
void callDown(HandEngine& engine, std::vector<ChatLine>& out) {
    // needsAdvance() is asked first because no seat has a move to make while a street is waiting
    // to be dealt.
    while (engine.HandRunning()) {
        if (engine.needsAdvance()) {
            engine.Advance(out);
        } else {
            // A failed ASSERT leaves just this helper, not the test that called it, so the
            // caller's later checks still run on a half-played hand.
            ASSERT_TRUE(engine.apply(engine.ToAct(), {MoveKind::Call, 0}, out));
        }
    }
}

// The board has no pair and no three cards of one suit, so pocket queens, kings and aces rank
// simply by their pair. Low cards can still connect: 2-3 makes two pair and 10-8 a straight, so
// check new hole cards against it before relying on a winner.
const std::vector<Card> kBlankBoard = {C("2c"), C("7d"), C("9h"), C("Js"), C("3d")};

} // namespace

TEST(HandEngineTest, PostsBlindsDealsAndMovesTheButton) {
    // Button starts before seat 0, so the first hand's button is seat 0.
    HandEngine engine(makeSeats({10000, 10000, 10000, 10000}, 2), Stakes{50, 100, 10000, false}, 3);
    std::vector<ChatLine> out;
    const auto deck = stackedDeck(
        4, 0, {{C("Ah"), C("Kh")}, {C("2s"), C("3s")}, {C("Td"), C("Tc")}, {C("4c"), C("5c")}},
        kBlankBoard);
    engine.StartHand("'Lido Deck'", "4113377", deck, out);

    // The whole output is compared, so this also shows that the hole cards of the three other
    // seats are not announced. Amounts are held in cents: 50 prints as $0.50 and 100 as $1,
    // without decimals.
    const std::vector<std::string> expected = {
        "DEALER: Game starts, 'Lido Deck', hand #4113377",
        "DEALER: ann has the dealer button",
        "DEALER: ben posts the small blind ($0.50)",
        "DEALER: hero posts the big blind ($1)",
        "DEALER: Your hole cards are 10 10",
    };
    EXPECT_EQ(texts(out), expected);
    EXPECT_EQ(engine.Button(), 0);
    EXPECT_EQ(engine.seats()[1].Stack, 9950);
    EXPECT_EQ(engine.seats()[2].Stack, 9900);
    EXPECT_EQ(engine.seats()[2].Hole, (std::array<Card, 2>{C("Td"), C("Tc")}));
    EXPECT_EQ(engine.ToAct(), 3); // left of the big blind
    EXPECT_EQ(engine.CurrentStreet(), Street::PreFlop);
    EXPECT_EQ(engine.Pot(), 150);

    // The first hand has to end before the next one starts. Nobody can go broke here, since
    // calling down costs 100 of 10000, so no rebuy line shifts the line positions checked below.
    callDown(engine, out);
    out.clear();
    engine.StartHand("'Lido Deck'", "4113390", deck, out);
    // One StartHand moves the button one seat, from 0 to 1, which puts the small blind on seat 2
    // (the hero) and the big blind on seat 3. The old deck is reused because the cards no longer
    // matter to these checks.
    EXPECT_EQ(engine.Button(), 1);
    EXPECT_EQ(texts(out)[2], "DEALER: hero posts the small blind ($0.50)");
    EXPECT_EQ(texts(out)[3], "DEALER: dee posts the big blind ($1)");
}

TEST(HandEngineTest, HeadsUpTheButtonPostsTheSmallBlindAndBustedStacksRebuy) {
    // Seat 0 starts with nothing and is brought up to 10000, the third stake value, before the
    // blinds are posted; otherwise it could not pay the small blind. The starting button of 1
    // wraps round to seat 0.
    HandEngine engine(makeSeats({0, 5000}), Stakes{50, 100, 10000, false}, 1);
    std::vector<ChatLine> out;
    engine.StartHand("'X'", "1",
                     stackedDeck(2, 0, {{C("Ah"), C("Kh")}, {C("2s"), C("3s")}}, kBlankBoard), out);
    EXPECT_TRUE(contains(out, "DEALER: ann rebuys for $100"));
    EXPECT_EQ(engine.Button(), 0);
    EXPECT_TRUE(contains(out, "DEALER: ann posts the small blind ($0.50)"));
    EXPECT_TRUE(contains(out, "DEALER: ben posts the big blind ($1)"));
    EXPECT_EQ(engine.ToAct(), 0); // heads-up the button acts first before the flop
}

TEST(HandEngineTest, FoldsToTheBigBlindReturnTheUncalledPartAndAwardThePot) {
    HandEngine engine(makeSeats({10000, 10000, 10000}), Stakes{50, 100, 10000, false}, 2);
    std::vector<ChatLine> out;
    engine.StartHand("'X'", "1",
                     stackedDeck(3, 0, {{C("Ah"), C("Kh")}, {C("2s"), C("3s")}, {C("Td"), C("Tc")}},
                                 kBlankBoard),
                     out);
    // Clears the lines of the deal so that the exact comparison below covers just the folds and
    // the award.
    out.clear();
    ASSERT_TRUE(engine.apply(0, {MoveKind::Fold, 0}, out));
    ASSERT_TRUE(engine.apply(1, {MoveKind::Fold, 0}, out));
    EXPECT_FALSE(engine.HandRunning());
    // cy posted 100 and the best other bet is ben's 50, so 50 goes back first. What is left is 50
    // + 50 = 100, the $1 pot. cy ends with 10000 - 100 + 50 + 100 = 10050, a gain of ben's small
    // blind.
    const std::vector<std::string> expected = {
        "DEALER: ann folds",
        "DEALER: ben folds",
        "DEALER: Uncalled bet of $0.50 returned to cy",
        "DEALER: cy wins the pot ($1)",
    };
    EXPECT_EQ(texts(out), expected);
    EXPECT_EQ(engine.seats()[2].Stack, 10050);
    EXPECT_EQ(engine.seats()[1].Stack, 9950);
    // The awards stay readable after the hand has ended. The size is asserted so that the index
    // below is not used on an empty list.
    ASSERT_EQ(engine.lastAwards().size(), 1u);
    EXPECT_EQ(engine.lastAwards()[0].SeatIndex, 2);
}

TEST(HandEngineTest, RejectsMovesOutOfTurnAndChecksFacingABet) {
    HandEngine engine(makeSeats({10000, 10000, 10000}), Stakes{50, 100, 10000, false}, 2);
    std::vector<ChatLine> out;
    engine.StartHand("'X'", "1",
                     stackedDeck(3, 0, {{C("Ah"), C("Kh")}, {C("2s"), C("3s")}, {C("Td"), C("Tc")}},
                                 kBlankBoard),
                     out);
    const auto before = out.size();
    // A refused move returns false, writes no line and leaves the turn where it was. Three-handed
    // with the button on seat 0, the seat left of the big blind is seat 0 again, so ann is first
    // to act.
    EXPECT_FALSE(engine.apply(1, {MoveKind::Call, 0}, out)); // not ben's turn
    EXPECT_FALSE(engine.CanCheck(0));
    EXPECT_FALSE(engine.apply(0, {MoveKind::Check, 0}, out)); // facing the big blind
    EXPECT_EQ(out.size(), before);
    EXPECT_EQ(engine.ToAct(), 0);
}

TEST(HandEngineTest, MinimumRaisesAndTheBigBlindsOption) {
    HandEngine engine(makeSeats({10000, 10000, 10000}), Stakes{50, 100, 10000, false}, 2);
    std::vector<ChatLine> out;
    engine.StartHand("'X'", "1",
                     stackedDeck(3, 0, {{C("Ah"), C("Kh")}, {C("2s"), C("3s")}, {C("Td"), C("Tc")}},
                                 kBlankBoard),
                     out);
    out.clear();
    // A raise amount is the total to reach, not the increase: the bet of 100 plus a minimum
    // increase of 100 gives 200.
    EXPECT_EQ(engine.MinRaiseTo(), 200);
    // An amount of 0 asks for the smallest legal raise.
    ASSERT_TRUE(engine.apply(0, {MoveKind::Raise, 0}, out));   // minimum: to $2
    ASSERT_TRUE(engine.apply(1, {MoveKind::Raise, 500}, out)); // to $5, a raise of $3
    // The last increase sets the next minimum: ben went from 200 to 500, an increase of 300, so
    // the next raise must reach 800.
    EXPECT_EQ(engine.MinRaiseTo(), 800);
    ASSERT_TRUE(engine.apply(2, {MoveKind::Call, 0}, out));
    ASSERT_TRUE(engine.apply(0, {MoveKind::Call, 0}, out));
    // Calls name what the seat still has to add: cy has 100 in and pays 400, ann has 200 in and
    // pays 300. ann's call closes the street because the turn would next pass to ben, the last
    // raiser.
    const std::vector<std::string> expected = {"DEALER: ann raises to $2",
                                               "DEALER: ben raises to $5", "DEALER: cy calls $4",
                                               "DEALER: ann calls $3"};
    EXPECT_EQ(texts(out), expected);
    EXPECT_TRUE(engine.needsAdvance());
    out.clear();
    engine.Advance(out);
    EXPECT_EQ(texts(out), std::vector<std::string>{"DEALER: The flop is 2 7 9"});
    EXPECT_EQ(engine.CurrentStreet(), Street::Flop);
    EXPECT_TRUE(engine.CanCheck(engine.ToAct()));
    EXPECT_EQ(engine.ToAct(), 1); // first live seat left of the button
    out.clear();
    ASSERT_TRUE(engine.apply(1, {MoveKind::Bet, 0}, out)); // minimum bet: the big blind
    EXPECT_EQ(texts(out), std::vector<std::string>{"DEALER: ben bets $1"});

    // Limped pot: the big blind gets the option to check.
    HandEngine limp(makeSeats({10000, 10000, 10000}), Stakes{50, 100, 10000, false}, 2);
    out.clear();
    limp.StartHand("'X'", "2",
                   stackedDeck(3, 0, {{C("Ah"), C("Kh")}, {C("2s"), C("3s")}, {C("Td"), C("Tc")}},
                               kBlankBoard),
                   out);
    ASSERT_TRUE(limp.apply(0, {MoveKind::Call, 0}, out));
    ASSERT_TRUE(limp.apply(1, {MoveKind::Call, 0}, out));
    // All bets are level at 100 here, yet the street is not over: the blind was a forced bet, so
    // its owner still gets a turn. An engine that compared bets alone would deal the flop too
    // early.
    EXPECT_EQ(limp.ToAct(), 2);
    EXPECT_TRUE(limp.CanCheck(2));
    ASSERT_TRUE(limp.apply(2, {MoveKind::Check, 0}, out));
    EXPECT_TRUE(limp.needsAdvance());
}

TEST(HandEngineTest, ShowdownAwardsThePotToTheBestHand) {
    HandEngine engine(makeSeats({10000, 10000, 10000}), Stakes{50, 100, 10000, false}, 2);
    std::vector<ChatLine> out;
    engine.StartHand("'X'", "1",
                     stackedDeck(3, 0, {{C("Kc"), C("Kd")}, {C("As"), C("Ad")}, {C("8c"), C("6d")}},
                                 kBlankBoard),
                     out);
    // Nobody raises, so the pot is the three big blinds: 3 x 100 = 300. ben's aces win it and he
    // ends with 10000 - 100 + 300 = 10200.
    callDown(engine, out);
    EXPECT_TRUE(contains(out, "DEALER: ben shows A A"));
    ASSERT_EQ(engine.lastAwards().size(), 1u);
    EXPECT_EQ(engine.lastAwards()[0].SeatIndex, 1);
    EXPECT_EQ(engine.lastAwards()[0].Amount, 300);
    EXPECT_EQ(engine.seats()[1].Stack, 10200);
    EXPECT_EQ(engine.seats()[0].Stack, 9900);
    const auto lines = texts(out);
    // Compares just the start of the line, leaving the wording of the winning hand after "with "
    // open.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("DEALER: ben wins $3 from the pot with ", 0) == 0;
    }));
}

TEST(HandEngineTest, EqualHandsSplitThePot) {
    // Both play the board's straight; the third seat folds its big blind money into the pot.
    HandEngine engine(makeSeats({10000, 10000, 10000}), Stakes{25, 50, 10000, false}, 2);
    std::vector<ChatLine> out;
    // The board is a nine-high straight. Pairs of twos and threes cannot improve it, and neither
    // could king-queen, so seat 2 has to fold or the pot would be split three ways.
    const std::vector<Card> straight = {C("5c"), C("6d"), C("7h"), C("8s"), C("9c")};
    engine.StartHand(
        "'X'", "1",
        stackedDeck(3, 0, {{C("2h"), C("2d")}, {C("3h"), C("3d")}, {C("Kc"), C("Qd")}}, straight),
        out);
    // An amount below the minimum is lifted to it rather than refused: 75 becomes 50 + 50 = 100,
    // as the street bet below shows.
    ASSERT_TRUE(engine.apply(0, {MoveKind::Raise, 75}, out)); // to 0.75 (min raise is 1.00)
    EXPECT_EQ(engine.seats()[0].StreetBet, 100);
    ASSERT_TRUE(engine.apply(1, {MoveKind::Call, 0}, out));
    ASSERT_TRUE(engine.apply(2, {MoveKind::Fold, 0}, out));
    callDown(engine, out); // pot: 100 + 100 + 50 = 250, split 125 / 125
    ASSERT_EQ(engine.lastAwards().size(), 2u);
    // The sum and the two stacks are checked, not the order of the awards. Each winner ends with
    // 10000 - 100 + 125 = 10025.
    EXPECT_EQ(engine.lastAwards()[0].Amount + engine.lastAwards()[1].Amount, 250);
    EXPECT_EQ(engine.seats()[0].Stack, 10025);
    EXPECT_EQ(engine.seats()[1].Stack, 10025);
}

TEST(HandEngineTest, OddChipOfASplitGoesToTheFirstWinnerLeftOfTheButton) {
    // Chips: blinds 1/2; seat 2 folds after posting, so the pot of 2 + 2 + 1 = 5 is split.
    HandEngine engine(makeSeats({1000, 1000, 1000}), Stakes{1, 2, 1000, true}, 2);
    std::vector<ChatLine> out;
    const std::vector<Card> straight = {C("5c"), C("6d"), C("7h"), C("8s"), C("9c")};
    // Button seat 0, small blind seat 1, big blind seat 2.
    engine.StartHand(
        "'X'", "1",
        stackedDeck(3, 0, {{C("2h"), C("2d")}, {C("3h"), C("3d")}, {C("Kc"), C("Qd")}}, straight),
        out);
    ASSERT_TRUE(engine.apply(0, {MoveKind::Call, 0}, out));  // 2
    ASSERT_TRUE(engine.apply(1, {MoveKind::Fold, 0}, out));  // leaves 1
    ASSERT_TRUE(engine.apply(2, {MoveKind::Check, 0}, out)); // 2
    callDown(engine, out);
    // Seat 2 is left of the button before seat 0: 3 chips to seat 2, 2 to seat 0.
    ASSERT_EQ(engine.lastAwards().size(), 2u);
    // 5 / 2 gives 2 chips each and 1 left over. The awards are listed from the button's left, so
    // seat 2 comes before seat 0, which holds the button and is reached last.
    EXPECT_EQ(engine.lastAwards()[0].SeatIndex, 2);
    EXPECT_EQ(engine.lastAwards()[0].Amount, 3);
    EXPECT_EQ(engine.lastAwards()[1].SeatIndex, 0);
    EXPECT_EQ(engine.lastAwards()[1].Amount, 2);
}

TEST(HandEngineTest, ShortAllInWinsOnlyTheMainPot) {
    // ann is all-in for $5 with the best hand; ben beats cy for the side pot.
    HandEngine engine(makeSeats({500, 10000, 10000}), Stakes{50, 100, 10000, false}, 2);
    std::vector<ChatLine> out;
    engine.StartHand("'X'", "1",
                     stackedDeck(3, 0, {{C("As"), C("Ad")}, {C("Ks"), C("Kd")}, {C("Qs"), C("Qd")}},
                                 kBlankBoard),
                     out);
    // Raising to 500 puts in ann's whole stack, which marks her all-in. She keeps her claim to the
    // pot but gets no more turns.
    ASSERT_TRUE(engine.apply(0, {MoveKind::Raise, 500}, out));
    EXPECT_TRUE(engine.seats()[0].AllIn);
    ASSERT_TRUE(engine.apply(1, {MoveKind::Raise, 2000}, out));
    ASSERT_TRUE(engine.apply(2, {MoveKind::Call, 0}, out));
    EXPECT_TRUE(engine.needsAdvance()); // ann cannot act any more
    callDown(engine, out);
    // Main pot 3 x 5 = 15 to ann; side pot 2 x 15 = 30 to ben.
    EXPECT_EQ(engine.seats()[0].Stack, 1500);
    // The stacks also prove conservation: 1500 + 11000 + 8000 = 20500, the sum of the starting
    // stacks.
    EXPECT_EQ(engine.seats()[1].Stack, 10000 - 2000 + 3000);
    EXPECT_EQ(engine.seats()[2].Stack, 8000);
    const auto lines = texts(out);
    // With a side pot present the dealer says "the main pot" and numbers the side pots from 1; a
    // single pot is just called "the pot".
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("DEALER: ann wins $15 from the main pot", 0) == 0;
    }));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("DEALER: ben wins $30 from side pot 1", 0) == 0;
    }));
}

TEST(HandEngineTest, UncalledPartOfAnOverbetIsReturnedBeforeTheShowdown) {
    HandEngine engine(makeSeats({10000, 3000, 10000}), Stakes{50, 100, 10000, false}, 2);
    std::vector<ChatLine> out;
    engine.StartHand("'X'", "1",
                     stackedDeck(3, 0, {{C("As"), C("Ad")}, {C("Ks"), C("Kd")}, {C("Qs"), C("Qd")}},
                                 kBlankBoard),
                     out);
    ASSERT_TRUE(engine.apply(0, {MoveKind::Raise, 8000}, out));
    ASSERT_TRUE(engine.apply(1, {MoveKind::Call, 0}, out)); // all-in for $30
    ASSERT_TRUE(engine.apply(2, {MoveKind::Fold, 0}, out));
    // Cleared after the betting is over, so the first line below comes from the first Advance. The
    // return therefore has to be announced there, ahead of any street or showdown line.
    out.clear();
    callDown(engine, out);
    // ann bet 8000 and ben could match 3000, so 5000 comes back. The pot is then 3000 + 3000 +
    // 100, and ann finishes ahead by ben's stack and cy's blind.
    EXPECT_EQ(texts(out).front(), "DEALER: Uncalled bet of $50 returned to ann");
    EXPECT_EQ(engine.seats()[0].Stack, 10000 + 3000 + 100);
    EXPECT_EQ(engine.seats()[1].Stack, 0);
}

TEST(HandEngineTest, BotHandsConserveChipsAndAlwaysFinish) {
    // Bot decisions and cards draw from separate streams of one seed, so a change in how often the
    // bots draw does not change the decks.
    RoomRandom random = deriveRandom(42, 1, RandomStream::Bots);
    RoomRandom dealer = deriveRandom(42, 1, RandomStream::Deal);
    HandEngine engine(makeSeats({10000, 10000, 10000, 10000, 10000, 10000}),
                      Stakes{50, 100, 10000, false}, 0);
    int showdowns = 0;
    int uncontested = 0;
    for (int hand = 0; hand < 400; ++hand) {
        std::array<Card, 52> deck{};
        for (std::uint32_t i = 0; i < 52; ++i) {
            // Ranks run from 1 to 13 and suits from 0 to 3, so i = 0 gives (1, 0) and i = 51 gives
            // (13, 3), with no card repeated.
            deck[i] = makeCard(i % 13 + 1, i / 13);
        }
        std::shuffle(deck.begin(), deck.end(), dealer);
        std::vector<ChatLine> out;
        // StartHand refills broke seats, which brings new chips into the game. They are counted
        // beforehand: two seats at zero raise the expected total by 20000.
        std::int64_t rebuys = 0;
        for (const Seat& seat : engine.seats()) {
            rebuys += seat.Stack <= 0 ? 10000 : 0;
        }
        const std::int64_t before = totalChips(engine) + rebuys;
        engine.StartHand("'X'", std::to_string(hand), deck, out);
        int moves = 0;
        while (engine.HandRunning()) {
            // Turns a hand that never ends into a failure instead of a hanging test.
            ASSERT_LT(++moves, 200) << "hand " << hand << " does not end";
            if (engine.needsAdvance()) {
                engine.Advance(out);
            } else {
                const int seat = engine.ToAct();
                ASSERT_TRUE(
                    engine.apply(seat, decideBotMove(viewForSeat(engine, seat), random), out));
            }
            // Checked after each move and each street, so a lost or invented chip is caught at the
            // step that caused it and not at the end of the hand.
            ASSERT_EQ(totalChips(engine), before) << "hand " << hand;
        }
        EXPECT_EQ(engine.Pot(), 0);
        const auto lines = texts(out);
        const bool shown = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find(" shows ") != std::string::npos;
        });
        // Adds to one of the two counters, depending on whether a hand was shown.
        ++(shown ? showdowns : uncontested);
    }
    // The bots reach showdowns and also give hands up.
    EXPECT_GT(showdowns, 20);
    EXPECT_GT(uncontested, 20);
}
