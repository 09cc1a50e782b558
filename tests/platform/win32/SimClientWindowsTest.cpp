// The simulated client with real windows: a room driven step by step, its Mansion windows
// shown by a mirror on a thread of its own over the room's pipe, and the Win32 ports reading
// and clicking them as the monitors do.
#include "platform/win32/Win32BrowserDocuments.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32WindowSystem.h"
#include "sim/ChatFormat.h"
#include "sim/ManualClock.h"
#include "sim/PokerRoom.h"
#include "sim/RoomFolders.h"
#include "sim/win32/RealWindowMirror.h"
#include "sim/win32/RoomPipe.h"
#include "sim/win32/TableScene.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <atomic>
#include <cctype>
#include <future>
#include <mutex>
#include <thread>

namespace {

// The controls of the clicks the room's referee judged.
std::mutex g_clicksGuard;
// Global because the event sink captures nothing of the fixture. It keeps its entries from test to
// test, so a test that compares it clears it first.
std::vector<std::string> g_clicks; // guarded by g_clicksGuard

// The id is the one the simulated room gives its program, not a process of this machine; 0 means
// the room has none with that path. The real windows belong to the test's own process.
std::uint32_t mansionProcess(PokerRoom& room) {
    for (const ProcessEntry& process : room.processes()) {
        if (process.ImagePath == kMansionProgram) {
            return process.ProcessId;
        }
    }
    return 0;
}

// The test's thread moves the clock and the room, while m_client runs the mirror that turns the
// room's windows into real ones. The two meet at the pipe server, so a test changes the room,
// waits for the mirror and then looks at the real windows through the Win32 port.
class SimClientWindowsTest : public ::testing::Test {
protected:
    SimClientWindowsTest() : room(clock, options()), server(room, pipeName()) {
        // Set before the client thread starts, because that thread reads it to know whose windows
        // to mirror.
        process = mansionProcess(room);
        std::promise<void> started;
        auto ready = started.get_future();
        m_client = std::thread([this, &started] {
            // The mirror lives in this thread's own apartment. The inner block destroys the mirror
            // and its link before COM is shut down.
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            {
                RoomPipeClient link(pipeName(), 5000);
                RealWindowMirror mirror(link, process);
                started.set_value();
                mirror.Run(5);
            }
            CoUninitialize();
        });
        // The promise is a local that the thread refers to, so the constructor has to wait for it
        // here. The wait for the mirror that follows lets a test find the first windows already
        // shown.
        ready.get();
        waitForMirror();
    }
    ~SimClientWindowsTest() override {
        // Closing the pipe is what makes the mirror's Run return; joining first would wait for a
        // thread that has no reason to end.
        server.Close();
        m_client.join();
    }

    // Each test starts from the same room: a fixed seed, one cash table, which the tests take as
    // Tables()[0], and no scripted user, so that acting at the table is left to the test.
    static RoomOptions options() {
        RoomOptions room;
        room.Seed = 11;
        room.CashTables = 1;
        room.TournamentTable = false;
        room.CDPokerTables = 0;
        room.ScriptedUser = false;
        // Keeps the control's name of click events and drops other events; a click without a
        // control is kept as "?". The lock lets the sink run on another thread than the test
        // reading the list.
        room.EventSink = [](const nlohmann::json& event) {
            if (event.value("event", "") == "click") {
                std::lock_guard lock(g_clicksGuard);
                g_clicks.push_back(event.value("control", "?"));
            }
        };
        return room;
    }
    // The process id keeps test programs running side by side apart. The tests within one program
    // share the name, so each fixture closes its server before the next one opens.
    static std::string pipeName() {
        return "\\\\.\\pipe\\dorvane-test-room-" + std::to_string(GetCurrentProcessId());
    }

    // Returns once the mirror has fetched the room's windows twice since the call.
    void waitForMirror() {
        // Two requests are needed because the second shows that the mirror is done with the answer
        // to the first. With seen at 7, request 8 fetches the state as of this call or later, and
        // request 9 tells that it has been dealt with.
        const int seen = server.windowRequests(process);
        while (server.windowRequests(process) < seen + 2) {
            Sleep(1);
        }
    }

    // The real top-level window of this process with the class and title, or 0.
    WindowHandle realTopLevel(const std::string& className, const std::string& title) {
        // The process check keeps out windows of other programs that happen to have the same class
        // and title.
        for (const WindowHandle window : windows.topLevelWindows()) {
            if (windows.owningProcessId(window) == GetCurrentProcessId() &&
                windows.ClassName(window) == className && windows.WindowText(window) == title) {
                return window;
            }
        }
        return kNoWindow;
    }

    // Moves the room on until the user is to act at the table.
    void untilUsersTurn() {
        // The clock moves by 100 a step, so the search gives up after 200000 units instead of
        // running forever. The condition is tested before each step, so the room stops at the
        // user's turn and the clock then stands still for the checks.
        for (int step = 0; step < 2000 && !room.Tables()[0].HeroToAct; ++step) {
            clock.Advance(100);
            room.pump();
        }
        ASSERT_TRUE(room.Tables()[0].HeroToAct);
        // The turn changes the table's controls, so the real windows are read after the mirror has
        // caught up.
        waitForMirror();
    }

    // The order of these members matters: the room is built on the clock and the server on the
    // room, and they are destroyed the other way round.
    ManualClock clock;
    PokerRoom room;
    RoomPipeServer server;
    std::uint32_t process = 0;
    Win32WindowSystem windows;

private:
    std::thread m_client;
};

TEST_F(SimClientWindowsTest, TheRoomsWindowsAreShownWithTheirClassesTextsPlacesAndIds) {
    untilUsersTurn();
    // The room's own list is the expected side of the comparison; the real windows are looked up
    // from it by class and title.
    const std::vector<MirroredWindow> roomWindows = roomWindowsOf(room, process);
    ASSERT_FALSE(roomWindows.empty());

    for (const MirroredWindow& top : roomWindows) {
        if (top.Parent != kNoWindow) {
            continue;
        }
        SCOPED_TRACE(top.Text);
        const WindowHandle real = realTopLevel(top.ClassName, top.Text);
        ASSERT_NE(real, kNoWindow);
        EXPECT_EQ(windows.isWindowVisible(real), top.Visible);
        // The descendants in the same order, each as the room has it.
        std::vector<const MirroredWindow*> expected;
        // The list is flat, with each top-level window followed by its descendants. The flag turns
        // on at the wanted window and off at the next top-level one: from A, a1, a2, B, b1 the
        // search for A collects a1 and a2.
        bool inside = false;
        for (const MirroredWindow& window : roomWindows) {
            if (window.Parent == kNoWindow) {
                inside = window.Handle == top.Handle;
            } else if (inside) {
                expected.push_back(&window);
            }
        }
        const std::vector<WindowHandle> shown = windows.descendantWindows(real);
        // The loop below indexes both lists by the same i, so a difference in size has to end the
        // test here.
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const MirroredWindow& want = *expected[i];
            SCOPED_TRACE(want.ClassName + " " + want.Text);
            EXPECT_EQ(windows.ClassName(shown[i]), want.ClassName);
            EXPECT_EQ(windows.WindowText(shown[i]), want.Text);
            EXPECT_EQ(windows.ControlId(shown[i]), want.ControlId);
            // Just the button type is compared; the other style bits of the real window may differ
            // from the room's.
            EXPECT_EQ(windows.windowStyle(shown[i]) & kButtonTypeMask,
                      want.Style & kButtonTypeMask);
            const auto rect = windows.windowRectInParent(shown[i]);
            ASSERT_TRUE(rect);
            EXPECT_EQ(rect->Left, want.Rect.Left);
            EXPECT_EQ(rect->Top, want.Rect.Top);
            EXPECT_EQ(rect->Right, want.Rect.Right);
            EXPECT_EQ(rect->Bottom, want.Rect.Bottom);
        }
    }
}

// Follows a click the whole way: from the port to the real button, through the mirror and the pipe
// to the room, whose event sink records it.
TEST_F(SimClientWindowsTest, AClickOnARealButtonIsTheRoomsClick) {
    untilUsersTurn();
    // A copy from before the click. The last check asks the room again, since this copy would
    // still show the user's turn.
    const TableView table = room.Tables()[0];
    // The lobby has the class "TNGAME" as well, so the title is what picks out the table.
    const WindowHandle real = realTopLevel("TNGAME", table.Title);
    ASSERT_NE(real, kNoWindow);
    WindowHandle fold = kNoWindow;
    for (const WindowHandle window : windows.descendantWindows(real)) {
        if (windows.ClassName(window) == "Button" && windows.WindowText(window) == "Fold") {
            fold = window;
        }
    }
    ASSERT_NE(fold, kNoWindow);
    {
        // Clicks left by an earlier test would otherwise be counted with this one.
        std::lock_guard lock(g_clicksGuard);
        g_clicks.clear();
    }

    windows.Click(fold);

    // Judged and acted on before Click returned: one click, and the turn is over.
    {
        std::lock_guard lock(g_clicksGuard);
        EXPECT_EQ(g_clicks, std::vector<std::string>{"Fold"});
    }
    EXPECT_FALSE(room.Tables()[0].HeroToAct);
}

TEST_F(SimClientWindowsTest, TheBrowserWindowGivesTheRoomsPageWithThisMachinesPictureFolder) {
    untilUsersTurn();
    const TableView table = room.Tables()[0];
    const WindowHandle real = realTopLevel("TNGAME", table.Title);
    ASSERT_NE(real, kNoWindow);
    WindowHandle browser = kNoWindow;
    for (const WindowHandle window : windows.descendantWindows(real)) {
        if (windows.ClassName(window) == "Internet Explorer_Server") {
            browser = window;
        }
    }
    ASSERT_NE(browser, kNoWindow);
    char folder[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, folder)));

    // Read from the real window, whose document lives on the mirror's thread, not from the room.
    const std::string page = Win32BrowserDocuments().readBodyProperty(browser, "innerHTML");

    EXPECT_NE(page.find("DEALER: "), std::string::npos) << page.substr(0, 300);
    // The room writes its picture addresses with a fixed folder. The page shown has to name this
    // machine's folder instead, with none of the room's left.
    EXPECT_NE(page.find(ImageFolderUrl(folder)), std::string::npos);
    EXPECT_EQ(page.find(ImageFolderUrl(kCommonAppDataFolder)), std::string::npos);
    // The plain text is expected unchanged by the change of folder, so it must equal what the room
    // itself gives.
    EXPECT_EQ(Win32BrowserDocuments().readBodyProperty(browser, "innerText"),
              room.readBodyProperty(table.Browser, "innerText"));
}

TEST_F(SimClientWindowsTest, EveryRaiseOfATopLevelWindowFromAnotherThreadIsTheRoomsBringToFront) {
    const WindowHandle lobby = realTopLevel("TNGAME", "Mansion Poker - Lobby");
    ASSERT_NE(lobby, kNoWindow);
    // The room has handles of its own, different from the real ones, so the lobby is looked up a
    // second time in the room's registry.
    const WindowHandle roomLobby = room.withWindows([](const WindowRegistry& registry) {
        for (const WindowHandle window : registry.topLevel()) {
            if (registry.Find(window)->Text == "Mansion Poker - Lobby") {
                return window;
            }
        }
        return kNoWindow;
    });
    // The lobby must not be in front at the start, or the first raise would prove nothing.
    ASSERT_NE(room.withWindows([](const WindowRegistry& r) { return r.topLevel().front(); }),
              roomLobby);

    const auto roomFront = [this] {
        return room.withWindows([](const WindowRegistry& r) { return r.topLevel().front(); });
    };

    windows.bringToFront(lobby);
    // Checked without waiting for the mirror: the raise has to reach the room before bringToFront
    // returns.
    EXPECT_EQ(roomFront(), roomLobby);

    // The room puts its table above the lobby; this desktop does not follow the room's order,
    // so here the lobby stays on top and a second raise moves nothing. It is a raise all the
    // same: an alert for a table that was already in front the time before.
    const WindowHandle roomTable = room.Tables()[0].Window;
    // Goes straight to the room and not through a real window, which is why the desktop's order
    // stays as it was.
    room.bringToFront(roomTable);
    ASSERT_EQ(roomFront(), roomTable);
    windows.bringToFront(lobby);
    EXPECT_EQ(roomFront(), roomLobby);
}

} // namespace

TEST_F(SimClientWindowsTest, ATableWindowsFeltIsTheTableAsItStandsAndTheTitleKeepsItsAmpersand) {
    untilUsersTurn();
    const TableView table = room.Tables()[0];
    const auto scene = sceneOfTable(room, table.Window);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->HeroSeat, table.HeroSeat);
    EXPECT_EQ(scene->Pot, table.Pot);
    ASSERT_EQ(scene->seats.size(), table.seats.size());
    EXPECT_EQ(scene->seats[static_cast<std::size_t>(table.HeroSeat)].Name, "hero");
    // The user's two cards, as the chat gives them (rank text, then the suit's letter).
    ASSERT_EQ(scene->HeroCards.size(), 5u);
    // HeroCards holds rank and suit of two cards with a space between, as in "as kh", which the
    // size check above guards. The chat writes a ten as "10" and other ranks in upper case, so "th
    // 9c" is looked for as "10h" and "as kh" as "As".
    const char rank = scene->HeroCards[0];
    const std::string rankText =
        rank == 't'
            ? std::string("10")
            : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(rank))));
    EXPECT_NE(scene->Chat.find("Your hole cards are " + rankText + scene->HeroCards[1]),
              std::string::npos)
        << scene->Chat;
    // No tag may be left, because the scene carries the chat as plain text.
    EXPECT_EQ(scene->Chat.find('<'), std::string::npos);
    // Over the pipe, the same; a window that is no table has none.
    RoomPipeClient link(pipeName(), 5000);
    // Comparing whole scenes shows that encoding, pipe and decoding lose nothing.
    EXPECT_EQ(link.scene(table.Window), scene);
    EXPECT_EQ(link.scene(table.Browser), std::nullopt);

    // A title's ampersand shows as one ("Sit & Go"), not as a mnemonic's underline.
    HWND title = FindWindowExA(toHwnd(realTopLevel(std::string(kTableWindowClass), table.Title)),
                               nullptr, "Static", nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_NE(GetWindowLongPtrA(title, GWL_STYLE) & SS_NOPREFIX, 0);
}

TEST(TableSceneTest, TheChatsHtmlReadsAsTheUsersLines) {
    // The two pictures differ in quotes, in the case of the tag and in that of the file name, and
    // each must still become its suit's letter.
    const std::string spade = "<IMG src=\"file:///C:/x/MANSION/Villa/images/suit_spade.png\" "
                              "align=absMiddle>";
    const std::string heart = "<img src='file:///C:/x/MANSION/Villa/images/SUIT_HEART.png'>";
    const struct {
        std::string Html;
        std::string Text;
    } cases[] = {
        {"DEALER: Your hole cards are A" + spade + ", K" + heart + "<BR>", "DEALER: Your hole "
                                                                           "cards are As, Kh"},
        {"<P>joe: a &lt;b&gt; &amp; &quot;c&quot;</P>\r\n<P>ann: hi</P>",
         "joe: a <b> & \"c\"\nann: hi"},
        {"one<br>\r\ntwo<BR>three", "one\ntwo\nthree"},
        {"a &unknown; b", "a &unknown; b"},
        {"cut <b", "cut "},
        {"", ""},
    };
    // The cases fix the line rules: a break followed by "\r\n" gives one new line, not two, and a
    // break at the very end gives none. An unknown entity stays as written, while a tag cut off at
    // the end is dropped.
    for (const auto& c : cases) {
        EXPECT_EQ(chatPlainText(c.Html), c.Text) << c.Html;
    }
}

TEST(TableSceneTest, AScenesPipeFormReadsBackAndABrokenOneIsRefused) {
    TableScene scene;
    scene.Board = "7d 7c 2s";
    scene.HeroCards = "as kh";
    scene.Pot = 203;
    scene.Button = 1;
    scene.ToAct = 3;
    scene.HeroSeat = 0;
    // The seats differ in their flags, and the name with an ampersand and the chat with a line
    // break must survive the encoding as well.
    scene.seats = {{"hero", 1500, 20, true, false, false},
                   {"Dealer & Co", 0, 0, false, true, true}};
    scene.Chat = "line one\nline two";
    EXPECT_EQ(decodeTableScene(encodeTableScene(scene)), scene);

    std::vector<std::string> parts = encodeTableScene(scene);
    parts.pop_back(); // a seat cut short
    EXPECT_EQ(decodeTableScene(parts), std::nullopt);
    // Encoded afresh, so that the bad number is the one thing wrong with this list.
    parts = encodeTableScene(scene);
    parts[3] = "lots"; // no number for the pot
    EXPECT_EQ(decodeTableScene(parts), std::nullopt);
    EXPECT_EQ(decodeTableScene({"none"}), std::nullopt);
}
