// The simulated client's own faults, each switched on alone at a rate of one: a click that
// lands late, lines that reach the page late, hidden buttons, the all-in offer, decoy
// windows in the chat view's chain, Windows-1252 names and chat, a refused window switch, a
// table the user minimised and a client that stops responding.
#include "RoomHarness.h"

#include "monitor/BrowserText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

RoomOptions roomWith(FaultKind kind) {
    RoomOptions options = RoomHarness::smallRoom();
    options.Faults.Add(kind);
    return options;
}

bool preFlopTurn(const RoomHarness& harness) {
    return harness.HeroToAct() && harness.Table().CurrentStreet == Street::PreFlop;
}

// The picked control of a rejected hand's turn: check when offered, else fold.
WindowHandle pickedButton(const RoomHarness& harness) {
    return harness.turnButton(harness.Table().HeroCanCheck ? "Check" : "Fold");
}

TEST(ClientFaultsTest, LagKeepsTheTurnAndItsPotButtonUntilTheClickLands) {
    RoomOptions options = roomWith(FaultKind::Lag);
    options.Rates.LagPerClick = 1.0;
    options.Rates.LagMinMs = options.Rates.LagMaxMs = 1500;
    RoomHarness harness(options);
    ASSERT_TRUE(harness.stepFor([&] { return preFlopTurn(harness); }, 600000));
    const WindowHandle pot = harness.turnButton("Pot");
    const WindowHandle picked = pickedButton(harness);
    ASSERT_NE(picked, kNoWindow);
    harness.Platform->Windows.Click(picked);
    EXPECT_EQ(harness.eventsNamed("fault").at(0).at("kind"), "lag");

    harness.runFor(1499);
    EXPECT_TRUE(harness.HeroToAct());
    EXPECT_TRUE(harness.Platform->Windows.isWindow(pot));
    EXPECT_TRUE(harness.Platform->Windows.isWindowVisible(pot));
    harness.runFor(1);
    EXPECT_FALSE(harness.Platform->Windows.isWindow(pot));
    const RefereeCounts counts = harness.Room->Counts();
    EXPECT_EQ(counts.Checked + counts.Folded, 1);
    EXPECT_EQ(counts.Wrong, 0);
    EXPECT_EQ(counts.Missed, 0);
}

TEST(ClientFaultsTest, ASecondClickDuringTheLagIsWrongAndDoesNotActAgain) {
    RoomOptions options = roomWith(FaultKind::Lag);
    options.Rates.LagPerClick = 1.0;
    RoomHarness harness(options);
    ASSERT_TRUE(harness.stepFor([&] { return preFlopTurn(harness); }, 600000));
    const WindowHandle picked = pickedButton(harness);
    harness.Platform->Windows.Click(picked);
    harness.Platform->Windows.Click(picked);
    harness.runFor(options.Rates.LagMaxMs);
    const RefereeCounts counts = harness.Room->Counts();
    EXPECT_EQ(counts.Wrong, 1);
    EXPECT_EQ(harness.eventsNamed("click").at(1).at("reason"), "second click in one turn");
    EXPECT_FALSE(harness.HeroToAct());
}

TEST(ClientFaultsTest, ChatLagHoldsTheHandsLinesBackInOrder) {
    RoomOptions options = roomWith(FaultKind::ChatLag);
    options.Rates.ChatLagPerHand = 1.0;
    RoomHarness harness(options);
    const std::string before = harness.Table().HandNumber;
    ASSERT_TRUE(harness.stepFor([&] { return harness.Table().HandNumber != before; }, 60000));
    const std::string start = "hand #" + harness.Table().HandNumber + "<";
    const auto lag = harness.eventsNamed("fault").back().at("lagMs").get<std::int64_t>();
    EXPECT_GE(lag, 200);
    EXPECT_LE(lag, options.Timing.UserPromptMs + options.Rates.ChatLagAfterMs);
    // Dealt, but not on the page until the lag has passed; then the start line comes first.
    EXPECT_EQ(harness.Html().find(start), std::string::npos);
    harness.runFor(lag - 1);
    EXPECT_EQ(harness.Html().find(start), std::string::npos);
    harness.runFor(1);
    const std::string html = harness.Html();
    ASSERT_NE(html.find(start), std::string::npos);
    EXPECT_LT(html.find(start), html.find("DEALER: Your hole cards are "));
}

TEST(ClientFaultsTest, ChatLagCanShowTheButtonsBeforeTheLinesThatLedToThem) {
    RoomOptions options = roomWith(FaultKind::ChatLag);
    options.Rates.ChatLagPerHand = 1.0;
    RoomHarness harness(options);
    int behind = 0;
    for (int turn = 0; turn < 30; ++turn) {
        ASSERT_TRUE(harness.stepFor([&] { return harness.HeroToAct(); }, 600000));
        const std::size_t shown = harness.Html().size();
        harness.runFor(options.Timing.UserPromptMs + options.Rates.ChatLagAfterMs);
        behind += harness.Html().size() > shown ? 1 : 0;
        harness.Room->UserAct(1, {MoveKind::Fold, 0});
    }
    EXPECT_GT(behind, 5);
}

TEST(ClientFaultsTest, HiddenButtonsStayEnumeratedWithTheirTextsButInvisible) {
    RoomOptions options = roomWith(FaultKind::Hidden);
    options.Rates.HiddenPerTurn = 1.0;
    RoomHarness harness(options);
    ASSERT_TRUE(harness.stepFor([&] { return preFlopTurn(harness); }, 600000));
    const TableView table = harness.Table();
    const WindowHandle pot = harness.turnButton("Pot");
    ASSERT_TRUE(harness.Room->UserAct(1, {MoveKind::Fold, 0}));

    EXPECT_TRUE(harness.Platform->Windows.isWindow(pot));
    EXPECT_FALSE(harness.Platform->Windows.isWindowVisible(pot));
    EXPECT_EQ(harness.Platform->Windows.windowStyle(pot) & kStyleVisible, 0u);
    const auto texts = harness.buttonTexts(table.Window);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Pot"), texts.end());
    EXPECT_EQ(harness.eventsNamed("fault").at(0).at("kind"), "hidden");
    // A click on a hidden button is a click outside any turn.
    harness.Platform->Windows.Click(table.TurnControls.front());
    EXPECT_EQ(harness.Room->Counts().Wrong, 1);
    // The next turn's buttons replace them.
    ASSERT_TRUE(harness.stepFor([&] { return harness.HeroToAct(); }, 600000));
    EXPECT_FALSE(harness.Platform->Windows.isWindow(pot));
}

TEST(ClientFaultsTest, ReusedButtonsComeBackAsALaterTurnsButtons) {
    RoomOptions options = roomWith(FaultKind::Reuse);
    options.Rates.ReusePerTurn = 1.0;
    RoomHarness harness(options);
    auto& windows = harness.Platform->Windows;
    ASSERT_TRUE(harness.stepFor([&] { return preFlopTurn(harness); }, 600000));
    const std::string firstHand = harness.Table().HandNumber;
    const WindowHandle fold = harness.turnButton("Fold");
    const WindowHandle pot = harness.turnButton("Pot");
    const auto firstControls = harness.Table().TurnControls;
    ASSERT_TRUE(harness.Room->UserAct(1, {MoveKind::Fold, 0}));

    // Between the turns the windows stay, hidden, with their texts.
    EXPECT_TRUE(windows.isWindow(fold));
    EXPECT_FALSE(windows.isWindowVisible(fold));
    EXPECT_EQ(windows.WindowText(pot), "Pot");

    ASSERT_TRUE(harness.stepFor(
        [&] { return preFlopTurn(harness) && harness.Table().HandNumber != firstHand; }, 600000));
    // The same windows, shown, at the places and with the texts of the new turn.
    EXPECT_EQ(harness.turnButton("Fold"), fold);
    EXPECT_EQ(harness.turnButton("Pot"), pot);
    EXPECT_TRUE(windows.isWindowVisible(fold));
    const auto place = windows.windowRectInParent(fold);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->Left, 264);
    EXPECT_EQ(place->Bottom, 526);
    for (const WindowHandle control : harness.Table().TurnControls) {
        EXPECT_NE(std::find(firstControls.begin(), firstControls.end(), control),
                  firstControls.end())
            << "every control of the new turn is a window of the old one";
    }
    const auto reuse = harness.eventsNamed("fault");
    ASSERT_FALSE(reuse.empty());
    EXPECT_EQ(reuse.back().at("kind"), "reuse");

    // A click meant for the first turn lands on the second: the room takes it as the new
    // turn's move, and the referee judges it by the new hand.
    windows.Click(fold);
    EXPECT_FALSE(harness.HeroToAct());
    EXPECT_EQ(harness.eventsNamed("click").back().at("hand"), harness.Table().HandNumber);
}

TEST(ClientFaultsTest, FacingAnAllInTheClientOffersFoldAndCallWithoutPot) {
    RoomOptions options = roomWith(FaultKind::AllIn);
    options.Rates.AllInPerHand = 1.0;
    RoomHarness harness(options);
    const auto facingAllIn = [&] {
        if (!preFlopTurn(harness)) {
            return false;
        }
        const auto seats = harness.Table().seats;
        return std::any_of(seats.begin(), seats.end(),
                           [](const SeatView& seat) { return !seat.IsHero && seat.AllIn; });
    };
    ASSERT_TRUE(harness.stepFor(facingAllIn, 30 * 60000));
    EXPECT_EQ(harness.eventsNamed("fault").back().at("kind"), "allin");
    EXPECT_EQ(harness.turnButton("Pot"), kNoWindow);
    EXPECT_EQ(harness.turnButton("Raise"), kNoWindow);
    const WindowHandle fold = harness.turnButton("Fold");
    ASSERT_NE(fold, kNoWindow);
    ASSERT_NE(harness.turnButton("Call"), kNoWindow);
    EXPECT_FALSE(harness.Room->UserAct(1, {MoveKind::Raise, 0})); // not on offer
    harness.Platform->Windows.Click(fold);
    const RefereeCounts counts = harness.Room->Counts();
    EXPECT_EQ(counts.Folded, 1);
    EXPECT_EQ(counts.Wrong, 0);
}

TEST(ClientFaultsTest, DecoysOfTheChainClassesComeBeforeTheChatViewsWindows) {
    RoomOptions options = roomWith(FaultKind::Chain);
    options.Rates.ChainPerHand = 1.0;
    RoomHarness harness(options);
    harness.runFor(10 * 60000);
    const auto decoys = harness.eventsNamed("fault");
    ASSERT_GE(decoys.size(), 4u);
    IWindowSystem& windows = harness.Platform->Windows;
    const TableView table = harness.Table();
    std::set<std::int64_t> depths;
    for (const auto& decoy : decoys) {
        depths.insert(decoy.at("depth").get<std::int64_t>());
    }
    EXPECT_GE(depths.size(), 3u);
    // Following first children alone now misses the chat view.
    const WindowHandle firstChildren = [&] {
        WindowHandle at = table.Window;
        for (const char* name : {"AfxWnd70", "AfxFrameOrView70", "Shell Embedding",
                                 "Shell DocObject View", "Internet Explorer_Server"}) {
            at = windows.findChildWindow(at, name);
        }
        return at;
    }();
    EXPECT_NE(firstChildren, table.Browser);
    // The client keeps the four newest; the newest is the first of its class.
    for (auto decoy = decoys.end() - 4; decoy != decoys.end(); ++decoy) {
        EXPECT_TRUE(windows.isWindow(decoy->at("window").get<WindowHandle>()));
    }
    const WindowHandle newest = decoys.back().at("window").get<WindowHandle>();
    EXPECT_EQ(windows.findChildWindow(windows.parentWindow(newest), windows.ClassName(newest)),
              newest);
    EXPECT_FALSE(windows.isWindow(decoys.front().at("window").get<WindowHandle>()));
    EXPECT_EQ(findWindowChain(windows, table.Window,
                              {"AfxWnd70", "AfxFrameOrView70", "Shell Embedding",
                               "Shell DocObject View", "Internet Explorer_Server"}),
              table.Browser);
}

TEST(ClientFaultsTest, AnsiNamesAndChatReachThePageInWindows1252) {
    RoomOptions options = roomWith(FaultKind::Ansi);
    options.Rates.AnsiNames = 1.0;
    options.Rates.AnsiChat = 1.0;
    options.HeroName = "H\xE5kan"; // a bot of that name would be taken for the user
    RoomHarness harness(options);
    harness.runFor(5 * 60000);
    int ansiSeats = 0;
    for (const SeatView& seat : harness.Table().seats) {
        EXPECT_TRUE(seat.IsHero || seat.Name != "H\xE5kan");
        const bool ansi = std::any_of(seat.Name.begin(), seat.Name.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x80 || c == '?';
        });
        ansiSeats += !seat.IsHero && ansi ? 1 : 0;
    }
    EXPECT_GE(ansiSeats, 3);
    const std::string html = harness.Html();
    EXPECT_NE(html.find("\xE9"), std::string::npos); // é as one byte, not UTF-8
    EXPECT_EQ(html.find("\xC3\xA9"), std::string::npos);
    // The chat's characters outside the code page came through as "?".
    const auto faults = harness.eventsNamed("fault");
    ASSERT_FALSE(faults.empty());
    bool question = false;
    for (const auto& fault : faults) {
        const std::string text = fault.at("text");
        question = question || text.find('?') != std::string::npos;
    }
    EXPECT_TRUE(question);
    // The events carry the texts as UTF-8.
    EXPECT_NO_THROW(for (const auto& event : harness.Events) { (void)event.dump(); });
}

TEST(ClientFaultsTest, ARefusedSwitchLeavesTheWindowBehindUntilTheUsersNextLook) {
    RoomOptions options = roomWith(FaultKind::NoFocus);
    options.Rates.NoFocusPerRequest = 1.0;
    options.Rates.NoFocusLookMinMs = options.Rates.NoFocusLookMaxMs = 1000;
    options.PlaySettingsSource = [] { return keepEverything(); };
    options.CDPokerTables = 1; // a window above the table
    RoomHarness harness(options);
    ASSERT_TRUE(harness.stepFor([&] { return preFlopTurn(harness); }, 600000));
    const WindowHandle table = harness.Table().Window;
    IWindowSystem& windows = harness.Platform->Windows;
    ASSERT_NE(windows.topLevelWindows().front(), table);
    windows.bringToFront(table);
    EXPECT_NE(windows.topLevelWindows().front(), table);
    EXPECT_EQ(harness.Room->Counts().Alerts, 0);
    EXPECT_EQ(harness.eventsNamed("fault").size(), 1u);
    harness.runFor(500);
    windows.bringToFront(table); // still refused: no second fault
    EXPECT_EQ(harness.eventsNamed("fault").size(), 1u);
    harness.runFor(499);
    EXPECT_EQ(harness.Room->Counts().Alerts, 0);
    harness.runFor(1); // the user looks and sees the turn
    EXPECT_EQ(harness.Room->Counts().Alerts, 1);
}

TEST(ClientFaultsTest, AMinimisedTableStaysDownUnseenUntilASwitchRestoresIt) {
    RoomOptions options = roomWith(FaultKind::Minimize);
    options.Rates.MinimizePerHand = 1.0;
    options.ScriptedUser = true;
    options.PlaySettingsSource = [] { return keepEverything(); };
    RoomHarness harness(options);
    ASSERT_TRUE(harness.stepFor([&] { return preFlopTurn(harness); }, 600000));
    const WindowHandle table = harness.Table().Window;
    IWindowSystem& windows = harness.Platform->Windows;
    EXPECT_TRUE(harness.Table().Minimized);
    EXPECT_EQ(harness.eventsNamed("fault").at(0).at("kind"), "minimise");
    // Still a visible table window to discovery, as a minimised window is on Windows.
    EXPECT_TRUE(windows.isWindowVisible(table));
    const std::vector<WindowHandle> listed = windows.topLevelWindows();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), table), 1);

    // Nobody looks at a minimised table: its turn waits.
    harness.runFor(options.Timing.UserTimeLimitMs / 2);
    EXPECT_TRUE(preFlopTurn(harness));
    EXPECT_TRUE(harness.Table().Minimized);
    EXPECT_EQ(harness.Room->Counts().UserActions, 0);

    windows.bringToFront(table);
    EXPECT_FALSE(harness.Table().Minimized);
    EXPECT_EQ(windows.topLevelWindows().front(), table);
    EXPECT_EQ(harness.Room->Counts().Alerts, 1);
    ASSERT_TRUE(harness.stepFor([&] { return !harness.HeroToAct(); }, 60000));
    EXPECT_EQ(harness.Room->Counts().UserActions, 1);
    EXPECT_EQ(harness.Room->Counts().KeptUnalerted, 0);
}

TEST(ClientFaultsTest, ARefusedSwitchLeavesAMinimisedTableDown) {
    RoomOptions options = roomWith(FaultKind::Minimize);
    options.Faults.Add(FaultKind::NoFocus);
    options.Rates.MinimizePerHand = 1.0;
    options.Rates.NoFocusPerRequest = 1.0;
    options.Rates.NoFocusLookMinMs = options.Rates.NoFocusLookMaxMs = 1000;
    options.PlaySettingsSource = [] { return keepEverything(); };
    RoomHarness harness(options);
    ASSERT_TRUE(harness.stepFor([&] { return preFlopTurn(harness); }, 600000));
    harness.Platform->Windows.bringToFront(harness.Table().Window);
    EXPECT_TRUE(harness.Table().Minimized);
    // The user's next look finds nothing on screen to notice.
    harness.runFor(1000);
    EXPECT_EQ(harness.Room->Counts().Alerts, 0);
    EXPECT_TRUE(harness.Table().Minimized);
}

TEST(ClientFaultsTest, TheUserMinimisesAndRestoresATableByHand) {
    RoomHarness harness;
    ASSERT_TRUE(harness.Room->setTableMinimized(1, true));
    EXPECT_TRUE(harness.Table().Minimized);
    ASSERT_TRUE(harness.Room->setTableMinimized(1, false));
    EXPECT_FALSE(harness.Table().Minimized);
    EXPECT_FALSE(harness.Room->setTableMinimized(99, true));
    ASSERT_TRUE(harness.Room->closeTable(1));
    EXPECT_FALSE(harness.Room->setTableMinimized(1, true));
}

} // namespace

namespace {

// A freeze that begins as the click's press comes (its chance set to one): the click is taken
// once the client responds again, if that is within the port's limit for the press; a press
// answered later gets no release, so the click has no effect at all, the referee sees nothing
// and the turn stays open.
TEST(ClientFaultsTest, AFrozenClientTakesAClickOnlyIfItAnswersThePressWithinThePortsLimit) {
    struct Case {
        const char* Name;
        std::int64_t FreezeMs;
        bool Taken;
    };
    const Case cases[] = {
        {"responds again within the limit", 150, true},
        {"responds again at the limit", kPressAnswerLimitMs, true},
        {"answers the press late", 600, false},
        {"frozen for seconds", 2500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RoomOptions options = roomWith(FaultKind::Freeze);
        options.Rates.FreezePerSecond = 0;
        options.Rates.FreezePerClick = 1.0;
        options.Rates.FreezeMinMs = options.Rates.FreezeMaxMs = c.FreezeMs;
        RoomHarness harness(options);
        ASSERT_TRUE(harness.stepFor([&] { return preFlopTurn(harness); }, 600000));
        const WindowHandle picked = pickedButton(harness);
        ASSERT_NE(picked, kNoWindow);
        const std::int64_t sentAt = harness.Clock.NowMs();

        EXPECT_EQ(harness.Platform->Windows.Click(picked), c.Taken);

        // The port waited for the client until it answered or the limit passed.
        EXPECT_EQ(harness.Clock.NowMs() - sentAt,
                  std::min<std::int64_t>(c.FreezeMs, kPressAnswerLimitMs));
        const auto freezes = harness.eventsNamed("fault");
        ASSERT_EQ(freezes.size(), 1u);
        EXPECT_EQ(freezes[0].at("kind"), "freeze");
        EXPECT_EQ(freezes[0].at("atClick"), true);
        EXPECT_EQ(harness.eventsNamed("click").size(), c.Taken ? 1u : 0u);
        EXPECT_EQ(harness.eventsNamed("click_not_taken").size(), c.Taken ? 0u : 1u);
        const RefereeCounts counts = harness.Room->Counts();
        EXPECT_EQ(counts.Checked + counts.Folded, c.Taken ? 1 : 0);
        EXPECT_EQ(counts.Wrong, 0);
        EXPECT_EQ(harness.HeroToAct(), !c.Taken);
        EXPECT_EQ(harness.Platform->Windows.isWindow(picked), !c.Taken);
    }
}

// While frozen the client answers no page read: a read gives nothing after the read limit, or
// the page when the client responds again within it.
TEST(ClientFaultsTest, APageReadDuringAFreezeWaitsForTheClientUpToTheReadLimit) {
    RoomOptions options = roomWith(FaultKind::Freeze);
    options.Rates.FreezePerSecond = 0;
    options.Rates.FreezePerClick = 1.0;
    options.Rates.FreezeMinMs = options.Rates.FreezeMaxMs = 2250;
    RoomHarness harness(options);
    ASSERT_TRUE(harness.stepFor([&] { return preFlopTurn(harness); }, 600000));
    const std::int64_t frozenAt = harness.Clock.NowMs();
    ASSERT_FALSE(harness.Platform->Windows.Click(pickedButton(harness)));
    ASSERT_EQ(harness.Clock.NowMs(), frozenAt + kPressAnswerLimitMs);

    EXPECT_EQ(harness.Html(), "") << "2 s of the freeze left";
    EXPECT_EQ(harness.Clock.NowMs(), frozenAt + kPressAnswerLimitMs + options.Timing.HangReadMs);
    EXPECT_NE(harness.Html(), "") << "the client responds again within the limit";
    EXPECT_EQ(harness.Clock.NowMs(), frozenAt + 2250);
    EXPECT_TRUE(harness.HeroToAct());
}

} // namespace
