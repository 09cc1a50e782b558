// The ports over the simulated room: the desktop's windows and processes as discovery sees
// them, each client's chain of child windows, the action buttons with and without the "Pot"
// button, the chat documents and the shell folders.
#include "RoomHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>

namespace {

std::string lower(std::string text) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for letters outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Joins a window to its program through the owner's process id. A window whose owner is not listed
// gives an empty path, which matches none of the program names searched for. The process list is
// taken with value(), so it is expected to be available.
std::string processPath(IWindowSystem& windows, WindowHandle window) {
    const auto processes = windows.listProcesses();
    const std::uint32_t owner = windows.owningProcessId(window);
    for (const ProcessEntry& process : processes.value()) {
        if (process.ProcessId == owner) {
            return process.ImagePath;
        }
    }
    return "";
}

// Follows first children of the given classes from a window.
WindowHandle chain(IWindowSystem& windows, WindowHandle from,
                   const std::vector<std::string>& classes) {
    // Only the child returned for each class is followed, with no second try through a sibling.
    // The first missing link ends the walk with kNoWindow, and an empty list of classes gives back
    // the starting window.
    WindowHandle window = from;
    for (const std::string& name : classes) {
        window = windows.findChildWindow(window, name);
        if (window == kNoWindow) {
            return kNoWindow;
        }
    }
    return window;
}

// The last three classes are the whole CDPoker chain; Mansion's has two more windows above them.
// The chains differ at the first step, which is what lets each one fail on the other client's
// table.
const std::vector<std::string> kMansionChain = {"AfxWnd70", "AfxFrameOrView70", "Shell Embedding",
                                                "Shell DocObject View", "Internet Explorer_Server"};
const std::vector<std::string> kCDPokerChain = {"Shell Embedding", "Shell DocObject View",
                                                "Internet Explorer_Server"};

// Gives five tables: three cash tables and a tournament for Mansion, and one for CDPoker. The
// expected totals of 4 Mansion tables and 6 + 5 top-level windows depend on these numbers.
RoomOptions fullRoom() {
    RoomOptions options = RoomHarness::smallRoom();
    options.CashTables = 3;
    options.TournamentTable = true;
    options.CDPokerTables = 1;
    return options;
}

// The defaulted comparison covers caption and both coordinates, so std::find with a Placed value
// accepts a button only if it has the right text at the right place.
struct Placed {
    std::string Text;
    std::int32_t Left;
    std::int32_t Bottom;
    bool operator==(const Placed&) const = default;
};

// The "Button" windows of a table with their left and bottom in their parent's coordinates.
std::vector<Placed> placedButtons(IWindowSystem& windows, WindowHandle table) {
    std::vector<Placed> placed;
    // All descendants are searched, not just direct children, because the action buttons sit in a
    // bar window between them and the table.
    for (const WindowHandle handle : windows.descendantWindows(table)) {
        if (windows.ClassName(handle) != "Button") {
            continue;
        }
        // The rectangle is used without a test: the handle was listed just before and the room
        // does not advance in between. A handle that is gone would have no rectangle.
        const auto rect = windows.windowRectInParent(handle);
        placed.push_back({windows.WindowText(handle), rect->Left, rect->Bottom});
    }
    return placed;
}

// Ignores the caption, so a false result means that no button of any text is at that place.
bool hasAt(const std::vector<Placed>& placed, std::int32_t left, std::int32_t bottom) {
    return std::any_of(placed.begin(), placed.end(),
                       [&](const Placed& p) { return p.Left == left && p.Bottom == bottom; });
}

} // namespace

TEST(SimPlatformTest, DiscoveryFindsEachMansionTableAndPassesOverTheRest) {
    RoomHarness harness(fullRoom());
    IWindowSystem& windows = harness.Platform->Windows;

    // The recognition rules: visible "TNGAME", owning program, title.
    std::vector<std::string> mansion;
    std::vector<std::string> cdpoker;
    int hiddenMansion = 0;
    for (const WindowHandle window : windows.topLevelWindows()) {
        if (windows.ClassName(window) != "TNGAME") {
            continue;
        }
        // Lowered because the program names searched for below are written in lower case, while
        // the process list keeps its own capitals.
        const std::string path = lower(processPath(windows, window));
        const std::string title = windows.WindowText(window);
        if (!windows.isWindowVisible(window)) {
            // Adds one when the hidden window belongs to the Mansion program. Hidden windows are
            // only counted here and never reach the table rules.
            hiddenMansion += path.find("mansion\\villa\\mansion.exe") != std::string::npos;
            continue;
        }
        // The match keeps iterators into title, so title must be a named string that outlives it.
        // The second pattern is tried only if the first fails, and id then holds just the matched
        // part, such as "Table 12", without the rest of the title.
        std::smatch id;
        if (path.find("mansion\\villa\\mansion.exe") != std::string::npos &&
            lower(title).find("mansion poker") == std::string::npos &&
            (std::regex_search(title, id, std::regex("Table [0-9]+")) ||
             std::regex_search(title, id, std::regex("Tournament [0-9]+")))) {
            mansion.push_back(id.str());
        }
        if (path.find("cdpoker\\casino.exe") != std::string::npos &&
            lower(title).find("cdpoker: nickname") == std::string::npos) {
            cdpoker.push_back(title);
        }
    }
    std::vector<std::string> expected;
    for (const TableView& table : harness.Room->Tables()) {
        if (table.Site == TableSite::Mansion) {
            expected.push_back(table.TableName);
        }
    }
    // Windows come in stacking order and tables in the room's own order, so both lists are sorted
    // before they are compared.
    std::sort(mansion.begin(), mansion.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(mansion, expected);
    // Three cash tables and one tournament. The fixed number also keeps the comparison above from
    // passing with two empty lists.
    EXPECT_EQ(expected.size(), 4u);
    EXPECT_EQ(cdpoker, std::vector<std::string>{"CDPoker - Rio"});
    EXPECT_EQ(hiddenMansion, 1);

    // The lobby and the other program's table-like window are there to be skipped.
    const auto top = windows.topLevelWindows();
    const auto titled = [&](const std::string& text) {
        return std::find_if(top.begin(), top.end(), [&](WindowHandle window) {
            return windows.WindowText(window) == text;
        });
    };
    ASSERT_NE(titled("Mansion Poker - Lobby"), top.end());
    EXPECT_EQ(processPath(windows, *titled("Mansion Poker - Lobby")),
              "C:\\Program Files\\MANSION\\Villa\\Mansion.exe");
    // This title fits the "Table [0-9]+" pattern, so only the owning program's path tells the
    // window from a Mansion table.
    ASSERT_NE(titled("Table 55 - Solitaire"), top.end());
    EXPECT_EQ(processPath(windows, *titled("Table 55 - Solitaire")),
              "C:\\Games\\OtherApp\\other.exe");
    EXPECT_TRUE(windows.isWindowVisible(*titled("Table 55 - Solitaire")));
}

TEST(SimPlatformTest, EachClientHasItsOwnChainDownToTheChatView) {
    RoomHarness harness(fullRoom());
    IWindowSystem& windows = harness.Platform->Windows;
    for (const TableView& table : harness.Room->Tables()) {
        const bool mansion = table.Site == TableSite::Mansion;
        // Walking down by class must arrive at the very handle the room reports as the table's
        // chat view, not merely at some window of the same class.
        const WindowHandle own =
            chain(windows, table.Window, mansion ? kMansionChain : kCDPokerChain);
        EXPECT_EQ(own, table.Browser) << table.Title;
        EXPECT_EQ(windows.ClassName(own), "Internet Explorer_Server");
        // The parent is checked against the same chain without its last class, which ties the way
        // up to the way down.
        EXPECT_EQ(
            windows.parentWindow(own),
            chain(windows, table.Window,
                  mansion
                      ? std::vector<std::string>(kMansionChain.begin(), kMansionChain.end() - 1)
                      : std::vector<std::string>(kCDPokerChain.begin(), kCDPokerChain.end() - 1)));
        // The other client's chain finds nothing here.
        EXPECT_EQ(chain(windows, table.Window, mansion ? kCDPokerChain : kMansionChain), kNoWindow);
    }
}

TEST(SimPlatformTest, ActionButtonsWhileTheUserIsToAct) {
    RoomHarness harness;
    IWindowSystem& windows = harness.Platform->Windows;
    const WindowHandle table = harness.Table().Window;

    // Not to act: buttons, check boxes, but no "Pot" and nothing at the action places.
    ASSERT_TRUE(harness.stepFor([&] { return harness.Table().HandRunning; }, 10000));
    // The buttons read next describe the idle state only if the hand has started and it is not yet
    // the user's turn.
    ASSERT_FALSE(harness.HeroToAct());
    auto idle = placedButtons(windows, table);
    EXPECT_FALSE(idle.empty());
    for (const Placed& p : idle) {
        EXPECT_NE(p.Text, "Pot");
        // These four combinations are the places used on the user's turn. None may be occupied
        // now, whatever the caption.
        EXPECT_FALSE((p.Left == 264 || p.Left == 408) && (p.Bottom == 452 || p.Bottom == 526))
            << p.Text;
    }

    // Turns facing a bet and turns where checking is free: the user calls through the
    // first kind until the second comes up.
    bool sawFacing = false;
    bool sawCheck = false;
    // Which kind of turn comes up depends on the play, so the loop continues until both were seen.
    // The limit of 60 turns keeps it finite, and the checks after it fail if one kind never
    // appeared.
    for (int turn = 0; turn < 60 && !(sawFacing && sawCheck); ++turn) {
        ASSERT_TRUE(harness.stepFor([&] { return harness.HeroToAct(); }, 600000));
        const auto placed = placedButtons(windows, table);
        EXPECT_EQ(std::count_if(placed.begin(), placed.end(),
                                [](const Placed& p) { return p.Text == "Pot"; }),
                  1);
        EXPECT_TRUE(std::find(placed.begin(), placed.end(), Placed{"Pot", 336, 400}) !=
                    placed.end());
        EXPECT_TRUE(std::find(placed.begin(), placed.end(), Placed{"Fold", 264, 526}) !=
                    placed.end());
        // "Pot" and "Fold" stay put in both cases, but the place at 408, 452 holds "Bet" when
        // checking is free and "Call" when facing a bet. The place 264, 452 is filled only in the
        // first case and 408, 526 only in the second.
        if (harness.Table().HeroCanCheck) {
            sawCheck = true;
            EXPECT_TRUE(std::find(placed.begin(), placed.end(), Placed{"Check", 264, 452}) !=
                        placed.end());
            EXPECT_TRUE(std::find(placed.begin(), placed.end(), Placed{"Bet", 408, 452}) !=
                        placed.end());
            EXPECT_FALSE(hasAt(placed, 408, 526));
            ASSERT_TRUE(harness.Room->UserAct(1, {MoveKind::Check, 0}));
        } else {
            sawFacing = true;
            EXPECT_FALSE(hasAt(placed, 264, 452));
            EXPECT_TRUE(std::find(placed.begin(), placed.end(), Placed{"Call", 408, 452}) !=
                        placed.end());
            EXPECT_TRUE(std::find(placed.begin(), placed.end(), Placed{"Raise", 408, 526}) !=
                        placed.end());
            ASSERT_TRUE(harness.Room->UserAct(1, {MoveKind::Call, 0}));
        }
        // Read straight after the action without advancing the room, so "Pot" must vanish with the
        // action itself and not at some later step.
        const auto after = harness.buttonTexts(table);
        EXPECT_EQ(std::count(after.begin(), after.end(), "Pot"), 0);
    }
    EXPECT_TRUE(sawFacing);
    EXPECT_TRUE(sawCheck);
}

TEST(SimPlatformTest, ButtonsSitInTheirOwnBarAwayFromTheTablesCorner) {
    RoomHarness harness;
    IWindowSystem& windows = harness.Platform->Windows;
    ASSERT_TRUE(harness.stepFor([&] { return harness.HeroToAct(); }, 600000));
    const WindowHandle fold = harness.turnButton("Fold");
    ASSERT_NE(fold, kNoWindow);
    const WindowHandle bar = windows.parentWindow(fold);
    EXPECT_NE(bar, harness.Table().Window);
    EXPECT_EQ(windows.parentWindow(bar), harness.Table().Window);
    // The bar's class is none of those on the way to the chat view, so a search by class along
    // that chain cannot turn into the bar.
    EXPECT_EQ(std::find(kMansionChain.begin(), kMansionChain.end(), windows.ClassName(bar)),
              kMansionChain.end());
    const auto barRect = windows.windowRectInParent(bar);
    // With the bar away from the table's corner, a button's position in its parent differs from
    // its position in the table. Code that mixes up the two coordinate systems would be noticed.
    EXPECT_TRUE(barRect->Left != 0 && barRect->Top != 0);
    EXPECT_EQ(windows.windowStyle(fold) & kButtonTypeMask, 0u); // a push button
    EXPECT_NE(windows.ControlId(fold), 0);
}

TEST(SimPlatformTest, HandlesAreNeverReusedAndOldButtonsAreGone) {
    RoomHarness harness;
    IWindowSystem& windows = harness.Platform->Windows;
    ASSERT_TRUE(harness.stepFor([&] { return harness.HeroToAct(); }, 600000));
    // Copied before the user acts, since the old handles are needed after their windows are gone.
    const std::vector<WindowHandle> first = harness.Table().TurnControls;
    ASSERT_TRUE(harness.Room->UserAct(1, {MoveKind::Fold, 0}));
    // An old handle must fail quietly in each query: it is no window, its class name is empty and
    // it has no rectangle.
    for (const WindowHandle handle : first) {
        EXPECT_FALSE(windows.isWindow(handle));
        EXPECT_EQ(windows.ClassName(handle), "");
        EXPECT_FALSE(windows.windowRectInParent(handle).has_value());
    }
    ASSERT_TRUE(harness.stepFor([&] { return harness.HeroToAct(); }, 600000));
    // Every new handle must exceed the largest old one. This is stronger than being different and
    // shows that handles keep rising from one turn to the next.
    const WindowHandle highest = *std::max_element(first.begin(), first.end());
    for (const WindowHandle handle : harness.Table().TurnControls) {
        EXPECT_GT(handle, highest);
    }
}

TEST(SimPlatformTest, BringToFrontPutsTheTableOnTop) {
    RoomHarness harness(fullRoom());
    IWindowSystem& windows = harness.Platform->Windows;
    const auto tables = harness.Room->Tables();
    const WindowHandle back = tables.front().Window;
    // The table must start behind another window, or finding it in front afterwards would show
    // nothing.
    ASSERT_NE(windows.topLevelWindows().front(), back);
    windows.bringToFront(back);
    EXPECT_EQ(windows.topLevelWindows().front(), back);
    // A child window brings its top-level window forward.
    windows.bringToFront(tables.back().Browser);
    EXPECT_EQ(windows.topLevelWindows().front(), tables.back().Window);
    // Raising windows only reorders them: the five tables and six other windows still make 11.
    EXPECT_EQ(windows.topLevelWindows().size(), std::size_t{6 + tables.size()});
}

TEST(SimPlatformTest, DocumentReadsGiveThePageOnlyForAChatView) {
    RoomHarness harness(fullRoom());
    // Lets play get far enough for the page to hold a game start line as well as the welcome.
    harness.runFor(30000);
    const TableView mansion = harness.Table(1);
    // The CDPoker table is the last one listed, after the four Mansion tables.
    const TableView cdpoker = harness.Room->Tables().back();
    IBrowserDocuments& browser = harness.Platform->Browser;

    const std::string html = browser.readBodyProperty(mansion.Browser, "innerHTML");
    // rfind with position 0 tests only the beginning of the text, so 0 means that the page starts
    // with these words.
    EXPECT_EQ(html.rfind("<DIV><FONT color=#000080>DEALER: Welcome to Table ", 0), 0u);
    EXPECT_NE(html.find("DEALER: Game starts, "), std::string::npos);
    const std::string text = browser.readBodyProperty(mansion.Browser, "innerText");
    EXPECT_EQ(text.rfind("DEALER: Welcome to Table ", 0), 0u);
    EXPECT_EQ(text.find('<'), std::string::npos);
    EXPECT_EQ(
        browser.readBodyProperty(cdpoker.Browser, "innerText").rfind("Dealer: Welcome to Rio", 0),
        0u);

    // Property names are matched with their case, so "InnerHTML" gives nothing although
    // "innerHTML" works. The other rows are a different property, an empty name, a table window
    // that is not itself a chat view, no window and an unknown handle.
    const struct {
        WindowHandle Window;
        const char* Property;
    } empty[] = {{mansion.Browser, "InnerHTML"}, {mansion.Browser, "outerHTML"},
                 {mansion.Browser, ""},          {mansion.Window, "innerHTML"},
                 {kNoWindow, "innerHTML"},       {987654321, "innerText"}};
    for (const auto& c : empty) {
        EXPECT_EQ(browser.readBodyProperty(c.Window, c.Property), "")
            << c.Window << " " << c.Property;
    }
}

TEST(SimPlatformTest, ShellFolders) {
    RoomHarness harness;
    IShell& shell = harness.Platform->Shell;
    // Folder numbers with a path in the room return it without a trailing backslash; the last two
    // numbers tried have none and give an empty text.
    EXPECT_EQ(shell.shellFolderPath(35), "C:\\Documents and Settings\\All Users\\Application Data");
    EXPECT_EQ(shell.shellFolderPath(38), "C:\\Program Files");
    EXPECT_NE(shell.shellFolderPath(32), "");
    EXPECT_EQ(shell.shellFolderPath(0), "");
    EXPECT_EQ(shell.shellFolderPath(36), "");
}
