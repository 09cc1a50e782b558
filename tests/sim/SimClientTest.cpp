// The simulated Mansion client's life on the desktop: found under Program Files only once
// installed, installed from the room's sign-up page after the download time, started through
// the shell into its lobby and tables once; and what a table shows of itself to a window
// (times brought forward, chat lines written).
#include "RoomHarness.h"

#include "app/WebAddresses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kMansion(kMansionProgram);
// The leading backslash lets this be appended straight to a folder name; adding another backslash
// in between, as some cases do, yields a doubled separator.
const std::string kClientFile = "\\MANSION\\Villa\\Mansion.exe";

// Holds plain copies of a window's fields, so a list taken before an action can be compared with
// one taken after it.
struct TopWindow {
    WindowHandle Handle = kNoWindow;
    std::string ClassName;
    std::string Text;
    std::uint32_t Process = kNoProcess;
    bool Visible = false;
};

// The top-level windows of the desktop, topmost first.
std::vector<TopWindow> topWindows(const PokerRoom& room) {
    // The list is built and copied inside the callback, so nothing points into the registry once
    // withWindows returns. Find's result is used without a test, which relies on topLevel naming
    // only handles the registry knows.
    return room.withWindows([](const WindowRegistry& windows) {
        std::vector<TopWindow> out;
        for (const WindowHandle handle : windows.topLevel()) {
            const SimWindow* window = windows.Find(handle);
            out.push_back(
                {handle, window->ClassName, window->Text, window->ProcessId, window->Visible});
        }
        return out;
    });
}

// The Mansion client's process, while the process list shows it (at most once).
std::optional<std::uint32_t> mansionProcess(const PokerRoom& room) {
    std::optional<std::uint32_t> found;
    for (const ProcessEntry& process : room.processes()) {
        // The comparison is exact, including case and separators. The process must therefore be
        // listed under kMansion's own spelling even when a test started the client by another one.
        if (process.ImagePath == kMansion) {
            // The loop runs on after a match so that a second entry is reported. The check does
            // not stop the test; the last match is then returned.
            EXPECT_FALSE(found.has_value()) << "Mansion.exe listed twice";
            found = process.ProcessId;
        }
    }
    return found;
}

// The "TNGAME" windows whose owner is the listed Mansion process. Every window must belong
// to a listed process, so that no window of a client that is not running can hide here.
std::vector<TopWindow> mansionWindows(const PokerRoom& room) {
    // Gathered from the whole process list, not only the client, because the ownership check below
    // covers the windows of every program on the desktop.
    std::set<std::uint32_t> listed;
    for (const ProcessEntry& process : room.processes()) {
        listed.insert(process.ProcessId);
    }
    const std::optional<std::uint32_t> mansion = mansionProcess(room);
    std::vector<TopWindow> out;
    for (const TopWindow& window : topWindows(room)) {
        EXPECT_TRUE(listed.count(window.Process)) << window.Text << " has no process";
        // With no client process listed, the middle test fails before the dereference and the
        // result is empty, but the loop still checks the owner of each window.
        if (window.ClassName == "TNGAME" && mansion && window.Process == *mansion) {
            out.push_back(window);
        }
    }
    return out;
}

// Counts by site alone and does not look at Open, so a table that is listed but closed would count
// too.
std::size_t mansionTables(const PokerRoom& room) {
    const auto tables = room.Tables();
    return static_cast<std::size_t>(
        std::count_if(tables.begin(), tables.end(),
                      [](const TableView& t) { return t.Site == TableSite::Mansion; }));
}

// No sign of the client: not running, no process, no windows, no tables.
void expectNoClient(const RoomHarness& harness, const char* when) {
    // Asks the room, the process list, the window list and the table list separately, since each
    // could show the client while the others do not. The text in when tells a failure's stage
    // apart.
    EXPECT_FALSE(harness.Room->ClientRunning()) << when;
    EXPECT_EQ(mansionProcess(*harness.Room), std::nullopt) << when;
    EXPECT_TRUE(mansionWindows(*harness.Room).empty()) << when;
    EXPECT_EQ(mansionTables(*harness.Room), 0u) << when;
    // The lobby is looked for by title among all windows, whatever their class or owner.
    // mansionWindows is empty whenever the client's process is not listed, so by itself it would
    // miss a lobby left behind without one.
    for (const TopWindow& window : topWindows(*harness.Room)) {
        EXPECT_NE(window.Text, "Mansion Poker - Lobby") << when;
    }
}

// Both flags go in before a harness is built from the options, because they describe the room's
// starting state. They are independent here: installed false with running true is a combination
// the tests use on purpose.
RoomOptions roomWithClient(bool installed, bool running) {
    RoomOptions options = RoomHarness::smallRoom();
    options.ClientInstalled = installed;
    options.ClientRunning = running;
    return options;
}

TEST(SimClientTest, TheClientProgramIsFoundOnlyWhereAndWhenItIsInstalled) {
    const std::string programFiles(kProgramFilesFolder);
    // The accepted paths differ from kMansion only in letter case or in a doubled backslash. The
    // refused ones each break one part of the path: a missing folder, another drive, an extra
    // ending, the folder alone, or no folder at all.
    const struct {
        std::string Path;
        bool IsTheClient;
    } cases[] = {
        {kMansion, true},
        {programFiles + kClientFile, true},
        // A Program Files folder given with its trailing backslash doubles it.
        {programFiles + "\\" + kClientFile, true},
        {"c:\\program files\\mansion\\villa\\mansion.exe", true},
        {"C:\\PROGRAM FILES\\MANSION\\VILLA\\MANSION.EXE", true},
        {"C:\\Program Files\\MANSION\\Mansion.exe", false},
        {"D:\\Program Files\\MANSION\\Villa\\Mansion.exe", false},
        {"C:\\Program Files\\MANSION\\Villa\\Mansion.exe.bak", false},
        {"C:\\Program Files\\MANSION\\Villa", false},
        {"Mansion.exe", false},
        {"", false},
    };
    // Both rooms go through the same paths. When the client is not installed the expected value is
    // false for every row, including the correct spellings.
    for (const bool installed : {true, false}) {
        RoomHarness harness(roomWithClient(installed, false));
        IShell& shell = harness.Platform->Shell;
        // Several accepted paths are built from programFiles, so the shell must report that same
        // folder or the rows below would be testing the wrong place.
        ASSERT_EQ(shell.shellFolderPath(kFolderProgramFiles), programFiles);
        for (const auto& c : cases) {
            EXPECT_EQ(shell.fileExists(c.Path), installed && c.IsTheClient)
                << c.Path << (installed ? " (installed)" : " (not installed)");
        }
    }
}

TEST(SimClientTest, WithoutTheClientNothingOfItShowsAndStartingItDoesNothing) {
    // Not installed means not running, whatever ClientRunning says.
    for (const bool running : {true, false}) {
        RoomHarness harness(roomWithClient(false, running));
        expectNoClient(harness, "at start");
        harness.Platform->Shell.startProgram(kMansion);
        expectNoClient(harness, "after the start");
        // The long run would reveal a start that was only postponed, which the check made straight
        // after startProgram cannot see.
        harness.runFor(60000);
        expectNoClient(harness, "a minute later");
    }
}

TEST(SimClientTest, PagesOutsideTheRoomsSiteInstallNothing) {
    // Several addresses contain the site's name without being on its host: in the query, as
    // "mansionpoker.com" inside "notmansionpoker.community", or as the leading labels of
    // example.net. A plain substring search would wrongly install for these.
    const char* const pages[] = {"http://www.dorvane.com/",
                                 "about:blank",
                                 "",
                                 "http://www.example.com/search?q=mansion+poker",
                                 "http://www.mansion.com/",
                                 "http://www.dorvane.com/?ref=mansionpoker.com",
                                 "http://notmansionpoker.community/",
                                 "http://mansionpoker.com.example.net/"};
    for (const char* page : pages) {
        RoomHarness harness(roomWithClient(false, true));
        EXPECT_EQ(harness.Platform->Shell.openWebPage(page), "") << page;
        // Waits three times the default InstallMs, so that a download of that length, begun by
        // mistake, would have finished before the file is looked for.
        harness.runFor(RoomTiming{}.InstallMs * 3);
        EXPECT_FALSE(harness.Platform->Shell.fileExists(kMansion)) << page;
        harness.Platform->Shell.startProgram(kMansion);
        expectNoClient(harness, page);
    }
}

// Opened at 2500 with a download of 7000, the client must be absent at 9499 and present at 9500.
// Both sides of the boundary are checked, so an installation one tick early or late fails.
TEST(SimClientTest, TheSignUpPageInstallsTheClientExactlyTheInstallTimeLater) {
    constexpr std::int64_t kInstallMs = 7000;
    constexpr std::int64_t kOpenedAt = 2500;
    // The pages cover the default address, a scheme and host in capitals with a path and query,
    // and the bare site, so neither letter case nor the page within the site may matter.
    const std::string pages[] = {std::string(kDefaultSignUpPage),
                                 "HTTP://WWW.MANSIONPOKER.COM/download.php?trackid=dorvane",
                                 "http://www.mansionpoker.com/"};
    for (const std::string& page : pages) {
        RoomOptions options = roomWithClient(false, true);
        options.Timing.InstallMs = kInstallMs;
        RoomHarness harness(options);
        IShell& shell = harness.Platform->Shell;
        harness.Clock.set(kOpenedAt);
        EXPECT_EQ(shell.openWebPage(page), "") << page;

        // Opening it again during the download does not start the download over.
        harness.Clock.set(kOpenedAt + kInstallMs / 2);
        shell.openWebPage(page);

        harness.Clock.set(kOpenedAt + kInstallMs - 1);
        EXPECT_FALSE(shell.fileExists(kMansion)) << page;
        // A start during the download must also not be remembered: the client is still expected to
        // be absent at 9500, although it was asked for at 9499.
        shell.startProgram(kMansion);
        expectNoClient(harness, "just before the installation ends");

        harness.Clock.set(kOpenedAt + kInstallMs);
        EXPECT_TRUE(shell.fileExists(kMansion)) << page;
        // Installed is not started.
        expectNoClient(harness, "installed");
        shell.startProgram(kMansion);
        EXPECT_TRUE(harness.Room->ClientRunning()) << page;
        EXPECT_EQ(mansionTables(*harness.Room), 1u) << page;
    }
}

TEST(SimClientTest, StartingTheInstalledClientOpensItsLobbyAndTablesOnce) {
    const std::string programFiles(kProgramFilesFolder);
    // The second spelling has a doubled backslash and the third is in lower case. All must lead to
    // the same process entry, which mansionProcess finds only under kMansion.
    const std::string spellings[] = {kMansion, programFiles + "\\" + kClientFile,
                                     "c:\\program files\\mansion\\villa\\mansion.exe"};
    for (const std::string& path : spellings) {
        RoomOptions options = roomWithClient(true, false);
        // Two cash tables and one tournament table make the three tables expected after the start,
        // and again after the second start.
        options.CashTables = 2;
        options.TournamentTable = true;
        RoomHarness harness(options);
        IShell& shell = harness.Platform->Shell;
        expectNoClient(harness, "before the start");
        EXPECT_TRUE(shell.fileExists(path)) << path;
        // Other programs do not start the client.
        shell.startProgram(std::string(kCDPokerProgram));
        shell.startProgram("C:\\WINDOWS\\notepad.exe");
        expectNoClient(harness, "after other programs");

        harness.Clock.set(1000);
        shell.startProgram(path);
        // These checks stop the test on failure because the lines below dereference process.
        ASSERT_TRUE(harness.Room->ClientRunning()) << path;
        const std::optional<std::uint32_t> process = mansionProcess(*harness.Room);
        ASSERT_TRUE(process.has_value()) << path;

        const auto tables = harness.Room->Tables();
        ASSERT_EQ(tables.size(), 3u) << path;
        const auto windows = mansionWindows(*harness.Room);
        // Searches only the windows owned by the client's process, so a table passes only if its
        // window is visible, of class "TNGAME" and owned by that process.
        const auto visibleWindow = [&windows](WindowHandle handle) {
            return std::any_of(windows.begin(), windows.end(), [handle](const TopWindow& w) {
                return w.Handle == handle && w.Visible;
            });
        };
        for (const TableView& table : tables) {
            EXPECT_EQ(table.Site, TableSite::Mansion) << path;
            EXPECT_TRUE(table.Open) << path;
            EXPECT_TRUE(visibleWindow(table.Window)) << table.Title;
        }
        EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                                [](const TopWindow& w) {
                                    return w.Visible && w.Text == "Mansion Poker - Lobby";
                                }),
                  1)
            << path;

        // The tables deal once the client runs.
        EXPECT_TRUE(harness.stepFor([&] { return !harness.Table(1).HandNumber.empty(); }, 60000))
            << path;

        // Started again while running: the client comes forward and opens nothing new.
        const WindowHandle other = topWindows(*harness.Room).back().Handle;
        harness.Platform->Windows.bringToFront(other);
        // Without this the later check of the front window would prove nothing, as the client
        // might have been in front all along.
        ASSERT_NE(topWindows(*harness.Room).front().Process, *process);
        const std::size_t windowCount = topWindows(*harness.Room).size();
        shell.startProgram(path);
        EXPECT_EQ(harness.Room->Tables().size(), 3u) << path;
        EXPECT_EQ(topWindows(*harness.Room).size(), windowCount) << path;
        // The same process id as before shows that the running client was kept and not replaced by
        // a new process.
        EXPECT_EQ(mansionProcess(*harness.Room), process) << path;
        const TopWindow front = topWindows(*harness.Room).front();
        EXPECT_EQ(front.Process, *process) << path;
        EXPECT_TRUE(front.Visible) << path;
    }
}

TEST(SimClientTest, ByDefaultTheClientRunsAndItsTablesAreOpenAtOnce) {
    // The defaults are read from a fresh RoomOptions first, so a failure here is told apart from
    // one in the harness's own small room.
    const RoomOptions defaults;
    EXPECT_TRUE(defaults.ClientInstalled);
    EXPECT_TRUE(defaults.ClientRunning);

    RoomHarness harness; // the small room keeps the client's defaults
    ASSERT_TRUE(harness.Room->ClientRunning());
    const std::optional<std::uint32_t> process = mansionProcess(*harness.Room);
    ASSERT_TRUE(process.has_value());
    EXPECT_TRUE(harness.Platform->Shell.fileExists(kMansion));
    ASSERT_EQ(mansionTables(*harness.Room), 1u);
    EXPECT_TRUE(harness.Table().Open);
    EXPECT_EQ(harness.Platform->Windows.owningProcessId(harness.Table().Window), *process);

    const std::size_t windowCount = topWindows(*harness.Room).size();
    harness.Platform->Shell.startProgram(kMansion);
    EXPECT_EQ(harness.Room->Tables().size(), 1u);
    EXPECT_EQ(topWindows(*harness.Room).size(), windowCount);
}

TEST(SimClientTest, BringingATableForwardIsCountedForThatTableOnly) {
    using Counts = std::pair<std::int64_t, std::int64_t>; // tables 1 and 2
    RoomOptions options = RoomHarness::smallRoom();
    options.CashTables = 2;
    RoomHarness harness(options);
    IWindowSystem& windows = harness.Platform->Windows;
    const auto counts = [&harness] {
        return Counts(harness.Table(1).BroughtToFront, harness.Table(2).BroughtToFront);
    };
    ASSERT_EQ(counts(), Counts(0, 0));

    // Yields kNoWindow when there is no lobby. The assertion after it matters because the "no
    // window" step below would otherwise repeat the lobby step unnoticed.
    const WindowHandle lobby = [&harness] {
        for (const TopWindow& window : topWindows(*harness.Room)) {
            if (window.Text == "Mansion Poker - Lobby") {
                return window.Handle;
            }
        }
        return kNoWindow;
    }();
    ASSERT_NE(lobby, kNoWindow);
    // Kept in a variable because the handle is needed again after the table is closed.
    const WindowHandle firstTable = harness.Table(1).Window;

    // The two numbers are running totals after each step, so the rows depend on their order. The
    // chat view is a child window, and raising it counts for the table that holds it, taking the
    // totals from 1, 0 to 1, 1.
    const struct {
        const char* Name;
        WindowHandle Window;
        std::int64_t First;
        std::int64_t Second;
    } steps[] = {
        {"first table", firstTable, 1, 0},
        {"second table's chat view", harness.Table(2).Browser, 1, 1},
        {"the lobby", lobby, 1, 1},
        {"no window", kNoWindow, 1, 1},
        {"first table again", firstTable, 2, 1},
    };
    for (const auto& step : steps) {
        windows.bringToFront(step.Window);
        EXPECT_EQ(counts(), Counts(step.First, step.Second)) << step.Name;
    }

    // A closed table's old window is no table any more.
    ASSERT_TRUE(harness.Room->closeTable(1));
    // The closed table can still be read and keeps its total of 2; raising its old handle must not
    // make it 3.
    windows.bringToFront(firstTable);
    EXPECT_EQ(counts(), Counts(2, 1));
}

// Counts line ends, not pieces of text: "a\r\nb\r\n" gives 2, "a\r\nb" gives 1 and an empty text
// gives 0. The search resumes two characters on, past the pair just found.
std::uint64_t linesIn(const std::string& text) {
    std::uint64_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2)) {
        ++lines;
    }
    return lines;
}

TEST(SimClientTest, ChatLinesCountsEveryLineTheTableWrites) {
    RoomHarness harness;
    // The dealer's welcome.
    EXPECT_EQ(harness.Table().ChatLines, 1u);
    std::uint64_t before = harness.Table().ChatLines;
    for (int step = 0; step < 5; ++step) {
        harness.runFor(20000);
        const TableView table = harness.Table();
        EXPECT_GT(table.ChatLines, before) << step;
        // The counter and the page text are read without advancing the room in between, so they
        // describe the same moment. They agree only while the page still holds all its lines.
        EXPECT_EQ(table.ChatLines,
                  linesIn(harness.Platform->Browser.readBodyProperty(table.Browser, "innerText")))
            << step;
        before = table.ChatLines;
    }
}

TEST(SimClientTest, ChatLinesIncludesLinesThePageHasForgotten) {
    RoomOptions options = RoomHarness::smallRoom();
    // Set small so that two minutes of play write more than the page keeps. The counter covers
    // lines written, not lines shown, and so must end up above the number still in the text.
    options.MaxPageChars = 1000;
    RoomHarness harness(options);
    harness.runFor(120000);
    const TableView table = harness.Table();
    const std::uint64_t shown =
        linesIn(harness.Platform->Browser.readBodyProperty(table.Browser, "innerText"));
    // Rules out an empty page, for which the comparison below would hold without showing that only
    // part of the text was dropped.
    EXPECT_GT(shown, 0u);
    EXPECT_GT(table.ChatLines, shown);
}

} // namespace
