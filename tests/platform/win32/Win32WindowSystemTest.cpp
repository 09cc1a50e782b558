// The window-system port against real windows the test creates.
#include "platform/win32/Win32WindowSystem.h"
#include "platform/win32/Win32Handles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kTestClass = "DorvaneTestWindow";
constexpr const char* kOtherClass = "AfxWnd70";

// Every message of interest a test window received, in order (test thread only, apart
// from the cross-thread test, which reads it after a synchronous send).
struct Received {
    UINT Message = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
};
std::vector<Received> g_received;
std::vector<WORD> g_commands; // BN_CLICKED notifications' control ids

LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
        g_received.push_back({message, wParam, lParam});
        return 0;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        g_commands.push_back(LOWORD(wParam));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void registerClass(const char* name) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = recordingProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass); // a second registration fails harmlessly
}

class Win32WindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerClass(kTestClass);
        registerClass(kOtherClass);
        g_received.clear();
        g_commands.clear();
    }
    void TearDown() override {
        for (auto it = m_created.rbegin(); it != m_created.rend(); ++it) {
            if (::IsWindow(*it)) {
                DestroyWindow(*it);
            }
        }
    }

    HWND topLevel(const char* title, DWORD style = WS_POPUP | WS_VISIBLE, RECT rect = {0, 0, 0, 0},
                  const char* className = kTestClass) {
        return create(0, className, title, style, rect, nullptr, 0);
    }
    HWND child(HWND parent, const char* className, const char* text, DWORD style = WS_VISIBLE,
               RECT rect = {0, 0, 10, 10}, int id = 0) {
        return create(0, className, text, WS_CHILD | style, rect, parent, id);
    }

    Win32WindowSystem windows;

private:
    HWND create(DWORD exStyle, const char* className, const char* text, DWORD style, RECT rect,
                HWND parent, int id) {
        const HWND window = CreateWindowExA(exStyle, className, text, style, rect.left, rect.top,
                                            rect.right - rect.left, rect.bottom - rect.top, parent,
                                            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)),
                                            GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(window, nullptr) << className;
        m_created.push_back(window);
        return window;
    }
    std::vector<HWND> m_created;
};

// Position of a window in the list, or -1.
int indexOf(const std::vector<WindowHandle>& list, HWND window) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == fromHwnd(window)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST_F(Win32WindowSystemTest, TopLevelWindowsComeTopmostFirstAndBringToFrontReorders) {
    const HWND first = topLevel("first");
    const HWND second = topLevel("second");
    const HWND third = topLevel("third");
    const HWND inner = child(first, kTestClass, "inner");

    auto order = windows.topLevelWindows();
    ASSERT_GE(indexOf(order, first), 0);
    EXPECT_LT(indexOf(order, third), indexOf(order, second));
    EXPECT_LT(indexOf(order, second), indexOf(order, first));
    EXPECT_EQ(indexOf(order, inner), -1) << "child windows are not top-level";

    windows.bringToFront(fromHwnd(first));
    order = windows.topLevelWindows();
    EXPECT_LT(indexOf(order, first), indexOf(order, third));
    EXPECT_LT(indexOf(order, third), indexOf(order, second));
}

// A table raised while one of the program's own windows is in the foreground (the user may be
// typing in it) comes above it, but the keyboard stays where it was.
TEST_F(Win32WindowSystemTest, BringToFrontLeavesTheKeyboardWithTheProgramsOwnForegroundWindow) {
    const HWND table = topLevel("table", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200});
    const HWND dialog = topLevel("Settings", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {50, 50, 350, 250});
    const HWND field = child(dialog, "EDIT", "1,", WS_VISIBLE | WS_BORDER, {10, 10, 100, 30});
    SetForegroundWindow(dialog);
    SetFocus(field);
    ASSERT_EQ(GetForegroundWindow(), dialog);
    ASSERT_LT(indexOf(windows.topLevelWindows(), dialog),
              indexOf(windows.topLevelWindows(), table));

    windows.bringToFront(fromHwnd(table));
    const auto order = windows.topLevelWindows();
    EXPECT_LT(indexOf(order, table), indexOf(order, dialog));
    EXPECT_EQ(GetForegroundWindow(), dialog);
    EXPECT_EQ(GetFocus(), field);

    // Minimised, it comes back the same way.
    ShowWindow(table, SW_SHOWMINNOACTIVE);
    SetForegroundWindow(dialog);
    windows.bringToFront(fromHwnd(table));
    EXPECT_FALSE(IsIconic(table));
    EXPECT_EQ(GetForegroundWindow(), dialog);
}

TEST_F(Win32WindowSystemTest, ReadsClassTextVisibilityAndOwner) {
    // The text is in the ANSI code page, as the core reads titles.
    const HWND table = topLevel("Table 12 - caf\xe9 NL Hold'em");
    const HWND hidden = topLevel("hidden", WS_POPUP);
    const HWND inHidden = child(hidden, kOtherClass, "", WS_VISIBLE);

    EXPECT_TRUE(windows.isWindow(fromHwnd(table)));
    EXPECT_EQ(windows.ClassName(fromHwnd(table)), kTestClass);
    EXPECT_EQ(windows.ClassName(fromHwnd(inHidden)), kOtherClass);
    EXPECT_EQ(windows.WindowText(fromHwnd(table)), "Table 12 - caf\xe9 NL Hold'em");
    EXPECT_EQ(windows.WindowText(fromHwnd(inHidden)), "");
    EXPECT_TRUE(windows.isWindowVisible(fromHwnd(table)));
    EXPECT_FALSE(windows.isWindowVisible(fromHwnd(hidden)));
    EXPECT_FALSE(windows.isWindowVisible(fromHwnd(inHidden))) << "a visible child of a hidden "
                                                                 "window is not shown";
    EXPECT_EQ(windows.owningProcessId(fromHwnd(table)), GetCurrentProcessId());
    EXPECT_EQ(windows.owningProcessId(fromHwnd(inHidden)), GetCurrentProcessId());
}

TEST_F(Win32WindowSystemTest, AHandleThatIsNoWindowGivesEmptyAnswers) {
    const HWND gone = topLevel("gone");
    const HWND goneChild = child(gone, "Button", "Fold");
    DestroyWindow(gone);

    for (const WindowHandle handle : {fromHwnd(gone), fromHwnd(goneChild), kNoWindow}) {
        SCOPED_TRACE(handle);
        EXPECT_FALSE(windows.isWindow(handle));
        EXPECT_FALSE(windows.isWindowVisible(handle));
        EXPECT_EQ(windows.ClassName(handle), "");
        EXPECT_EQ(windows.WindowText(handle), "");
        EXPECT_EQ(windows.owningProcessId(handle), kNoProcess);
        EXPECT_EQ(windows.findChildWindow(handle, "Button"), kNoWindow);
        EXPECT_TRUE(windows.descendantWindows(handle).empty());
        EXPECT_EQ(windows.parentWindow(handle), kNoWindow);
        EXPECT_FALSE(windows.windowRectInParent(handle).has_value());
        EXPECT_EQ(windows.windowStyle(handle), 0u);
        EXPECT_EQ(windows.ControlId(handle), 0);
        EXPECT_FALSE(windows.isChecked(handle));
        EXPECT_FALSE(windows.Click(handle));
        windows.bringToFront(handle);
    }
    EXPECT_TRUE(g_received.empty());
}

// A window's class is asked once while it lives; a window that has gone has none, and the
// window made after it is asked anew, whatever handle it got. Both ways answer alike.
TEST_F(Win32WindowSystemTest, AClassNameIsAskedOnceWhileItsWindowLives) {
    Win32WindowSystem afresh{Win32WindowSystem::AskAfresh{}};
    const HWND table = topLevel("table");
    const HWND button = child(table, "Button", "Fold");

    for (Win32WindowSystem* port : {&windows, &afresh}) {
        EXPECT_EQ(port->ClassName(fromHwnd(button)), "Button");
    }
    const std::uint64_t keptBefore = windows.windowCalls();
    const std::uint64_t afreshBefore = afresh.windowCalls();
    for (Win32WindowSystem* port : {&windows, &afresh}) {
        EXPECT_EQ(port->ClassName(fromHwnd(button)), "Button");
        EXPECT_EQ(port->ClassName(fromHwnd(table)), kTestClass);
        EXPECT_EQ(port->ClassName(fromHwnd(table)), kTestClass);
    }
    // The kept names are checked with one question (is it still a window), not two.
    EXPECT_EQ(windows.windowCalls() - keptBefore, 4u);
    EXPECT_EQ(afresh.windowCalls() - afreshBefore, 6u);

    DestroyWindow(button);
    const HWND next = child(table, kOtherClass, "Fold");
    for (Win32WindowSystem* port : {&windows, &afresh}) {
        EXPECT_EQ(port->ClassName(fromHwnd(button)), "");
        EXPECT_EQ(port->ClassName(fromHwnd(next)), kOtherClass);
        EXPECT_EQ(port->findChildWindow(fromHwnd(table), "Button"), kNoWindow);
        EXPECT_EQ(port->findChildWindow(fromHwnd(table), kOtherClass), fromHwnd(next));
    }
}

// A chain of children looked up again asks only for each step's child: the window system
// has just named it alive, so its kept class needs no question whether it is a window. A
// step made anew is found anew, under either way of asking.
TEST_F(Win32WindowSystemTest, AChainLookedUpAgainAsksOnceAStep) {
    Win32WindowSystem afresh{Win32WindowSystem::AskAfresh{}};
    const HWND table = topLevel("table");
    const HWND firstFrame = child(table, kOtherClass, "frame");
    const HWND view = child(firstFrame, "Static", "view");
    ASSERT_NE(view, nullptr);
    const auto chain = [&](Win32WindowSystem& port) {
        const WindowHandle found = port.findChildWindow(fromHwnd(table), kOtherClass);
        return port.findChildWindow(found, "Static");
    };
    for (Win32WindowSystem* port : {&windows, &afresh}) {
        EXPECT_EQ(chain(*port), fromHwnd(view));
    }
    struct Case {
        Win32WindowSystem* Port;
        std::uint64_t Calls; // a step: the child; afresh also: is it a window, its class
    };
    for (const Case& c : {Case{&windows, 2}, Case{&afresh, 6}}) {
        const std::uint64_t before = c.Port->windowCalls();
        EXPECT_EQ(chain(*c.Port), fromHwnd(view));
        EXPECT_EQ(c.Port->windowCalls() - before, c.Calls);
    }

    DestroyWindow(firstFrame);
    const HWND frame = child(table, kOtherClass, "frame made again");
    const HWND viewAgain = child(frame, "Static", "view");
    ASSERT_NE(viewAgain, nullptr);
    for (Win32WindowSystem* port : {&windows, &afresh}) {
        EXPECT_EQ(chain(*port), fromHwnd(viewAgain));
        EXPECT_EQ(port->findChildWindow(fromHwnd(firstFrame), "Static"), kNoWindow);
    }
}

TEST_F(Win32WindowSystemTest, FindsTheFirstDirectChildOfExactlyThatClass) {
    const HWND table = topLevel("table");
    const HWND label = child(table, "Static", "label");
    const HWND frame = child(table, kOtherClass, "frame");
    child(table, kOtherClass, "second frame");
    const HWND nested = child(label, "Edit", "nested");
    topLevel("a top-level window of the class", WS_POPUP | WS_VISIBLE, {0, 0, 0, 0}, kOtherClass);

    struct Case {
        HWND Parent;
        const char* Class;
        HWND Expected;
    };
    const Case cases[] = {
        {table, kOtherClass, frame},  // the first of two, in creation order
        {table, "Static", label},     //
        {table, "Edit", nullptr},     // a grandchild is not a direct child
        {label, "Edit", nested},      //
        {table, "afxwnd70", nullptr}, // the class name compares exactly, case included
        {table, "Shell Embedding", nullptr},
        {nullptr, kOtherClass, nullptr}, // no parent: not a search of the top-level windows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Class);
        EXPECT_EQ(windows.findChildWindow(fromHwnd(c.Parent), c.Class), fromHwnd(c.Expected));
    }
}

TEST_F(Win32WindowSystemTest, DescendantsComeDepthFirstInCreationOrder) {
    const HWND table = topLevel("table");
    const HWND a = child(table, kTestClass, "a");
    const HWND b = child(table, kTestClass, "b");
    const HWND a1 = child(a, kTestClass, "a1");
    const HWND a1x = child(a1, "Button", "a1x");
    const HWND a2 = child(a, kTestClass, "a2");
    const HWND b1 = child(b, "Button", "b1", 0); // hidden windows are listed too

    const std::vector<WindowHandle> expected = {fromHwnd(a),  fromHwnd(a1), fromHwnd(a1x),
                                                fromHwnd(a2), fromHwnd(b),  fromHwnd(b1)};
    EXPECT_EQ(windows.descendantWindows(fromHwnd(table)), expected);
    EXPECT_EQ(windows.descendantWindows(fromHwnd(a1x)), std::vector<WindowHandle>{});
    EXPECT_EQ(windows.parentWindow(fromHwnd(a1x)), fromHwnd(a1));
    EXPECT_EQ(windows.parentWindow(fromHwnd(a)), fromHwnd(table));
    EXPECT_EQ(windows.parentWindow(fromHwnd(table)), kNoWindow);
}

TEST_F(Win32WindowSystemTest, RectanglesAreInTheParentsClientCoordinates) {
    // A captioned, bordered table: its client area starts inside the frame, and the
    // children's places count from there.
    const HWND table = topLevel("table", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 50, 900, 650});
    const HWND bar = child(table, kTestClass, "bar", WS_VISIBLE, {16, 20, 776, 560});
    const HWND button = child(bar, "Button", "Pot", WS_VISIBLE, {336, 376, 392, 400});
    const HWND popup = topLevel("popup", WS_POPUP | WS_VISIBLE, {200, 120, 440, 300});

    const auto tableRect = windows.windowRectInParent(fromHwnd(table));
    ASSERT_TRUE(tableRect);
    EXPECT_EQ(tableRect->Left, 100);
    EXPECT_EQ(tableRect->Top, 50);
    EXPECT_EQ(tableRect->Right, 900);
    EXPECT_EQ(tableRect->Bottom, 650);

    struct Case {
        HWND Window;
        WindowRect Expected;
    };
    const Case cases[] = {
        {bar, {16, 20, 776, 560}},
        {button, {336, 376, 392, 400}},
        {popup, {200, 120, 440, 300}},
    };
    for (const Case& c : cases) {
        const auto rect = windows.windowRectInParent(fromHwnd(c.Window));
        ASSERT_TRUE(rect);
        EXPECT_EQ(rect->Left, c.Expected.Left);
        EXPECT_EQ(rect->Top, c.Expected.Top);
        EXPECT_EQ(rect->Right, c.Expected.Right);
        EXPECT_EQ(rect->Bottom, c.Expected.Bottom);
    }
}

TEST_F(Win32WindowSystemTest, ReadsStylesControlIdsAndCheckStates) {
    const HWND table = topLevel("table");
    const HWND box =
        child(table, "Button", "Sit out", WS_VISIBLE | BS_AUTOCHECKBOX, {0, 0, 100, 20}, 1200);
    const HWND push = child(table, "Button", "Fold", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                            {0, 30, 100, 60}, 1001);
    const HWND memo = child(table, "Edit", "", WS_VISIBLE | ES_MULTILINE, {0, 70, 100, 120}, 7);

    EXPECT_EQ(windows.windowStyle(fromHwnd(box)) & kButtonTypeMask, 0x3u);
    EXPECT_EQ(windows.windowStyle(fromHwnd(push)) & kButtonTypeMask, 0x0u);
    EXPECT_NE(windows.windowStyle(fromHwnd(push)) & WS_TABSTOP, 0u);
    EXPECT_NE(windows.windowStyle(fromHwnd(box)) & WS_CHILD, 0u);
    EXPECT_NE(windows.windowStyle(fromHwnd(memo)) & kStyleMultiLine, 0u);
    EXPECT_EQ(windows.windowStyle(fromHwnd(push)) & kStyleMultiLine, 0u);
    EXPECT_EQ(windows.ControlId(fromHwnd(box)), 1200);
    EXPECT_EQ(windows.ControlId(fromHwnd(push)), 1001);
    EXPECT_EQ(windows.ControlId(fromHwnd(memo)), 7);

    EXPECT_FALSE(windows.isChecked(fromHwnd(box)));
    SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_TRUE(windows.isChecked(fromHwnd(box)));
    SendMessageA(box, BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_FALSE(windows.isChecked(fromHwnd(box)));
    const HWND threeState = child(table, "Button", "Call Any", WS_VISIBLE | BS_AUTO3STATE);
    SendMessageA(threeState, BM_SETCHECK, BST_INDETERMINATE, 0);
    EXPECT_FALSE(windows.isChecked(fromHwnd(threeState))) << "only a full check counts";
    EXPECT_FALSE(windows.isChecked(fromHwnd(push)));
}

TEST_F(Win32WindowSystemTest, AClickIsAPressAndReleaseAtTheControlsOrigin) {
    const HWND table = topLevel("table");
    const HWND target = child(table, kTestClass, "target", WS_VISIBLE, {50, 50, 150, 90});

    EXPECT_TRUE(windows.Click(fromHwnd(target)));

    ASSERT_EQ(g_received.size(), 2u);
    EXPECT_EQ(g_received[0].Message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(g_received[0].WParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(g_received[0].LParam, 0);
    EXPECT_EQ(g_received[1].Message, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(g_received[1].LParam, 0);
}

TEST_F(Win32WindowSystemTest, AClickedPushButtonNotifiesItsParent) {
    const HWND table = topLevel("table");
    const HWND bar = child(table, kTestClass, "bar", WS_VISIBLE, {0, 0, 400, 300});
    const HWND pot =
        child(bar, "Button", "Pot", WS_VISIBLE | BS_PUSHBUTTON, {10, 10, 66, 34}, 1006);
    const HWND box =
        child(bar, "Button", "Check", WS_VISIBLE | BS_AUTOCHECKBOX, {10, 40, 160, 60}, 1102);

    windows.Click(fromHwnd(pot));
    windows.Click(fromHwnd(box));

    EXPECT_EQ(g_commands, (std::vector<WORD>{1006, 1102}));
    EXPECT_TRUE(windows.isChecked(fromHwnd(box))) << "an automatic check box ticks itself";
}

// A window on a thread of its own, as a client program's windows are to the monitors.
TEST_F(Win32WindowSystemTest, AClickOnAnotherThreadsWindowHasBeenHandledWhenItReturns) {
    std::atomic<HWND> window{nullptr};
    std::atomic<DWORD> threadId{0};
    std::thread owner([&] {
        threadId = GetCurrentThreadId();
        window = CreateWindowExA(0, kTestClass, "elsewhere", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            DispatchMessageA(&message);
        }
        DestroyWindow(window);
    });
    while (window == nullptr) {
        std::this_thread::yield();
    }

    windows.Click(fromHwnd(window));
    const std::size_t seen = g_received.size(); // the owner is idle again once Click returned

    PostThreadMessageA(threadId, WM_QUIT, 0, 0);
    owner.join();
    EXPECT_EQ(seen, 2u);
}

// A client's table window on a thread of its own whose user-interface thread can stop taking
// messages (busy, "Not Responding"): blocked, it dispatches nothing, sent messages included,
// until the time is up or the test releases it.
class ClientThread {
public:
    ClientThread() {
        m_release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        m_thread = std::thread([this] { run(); });
        while (!m_ready) {
            std::this_thread::yield();
        }
    }
    ~ClientThread() {
        Release();
        PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
        m_thread.join();
        CloseHandle(m_release);
    }
    ClientThread(const ClientThread&) = delete;
    ClientThread& operator=(const ClientThread&) = delete;

    // Returns once the thread has stopped taking messages.
    void block(DWORD forMs) {
        ResetEvent(m_release);
        PostThreadMessageA(m_threadId, kBlockMessage, forMs, 0);
        while (!m_blocked) {
            std::this_thread::yield();
        }
    }
    void Release() { SetEvent(m_release); }
    bool Blocked() const { return m_blocked; }
    // Returns once the thread has taken every message sent to its windows before.
    void Sync() { SendMessageA(m_table, WM_NULL, 0, 0); }

    WindowHandle Table() const { return fromHwnd(m_table); }
    WindowHandle Fold() const { return fromHwnd(m_fold); }
    WindowHandle sitOut() const { return fromHwnd(m_sitOut); }

private:
    static constexpr UINT kBlockMessage = WM_APP + 1;
    static constexpr int kFoldId = 1001;

    void run() {
        m_threadId = GetCurrentThreadId();
        const HINSTANCE instance = GetModuleHandleA(nullptr);
        m_table = CreateWindowExA(0, kTestClass, "table", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                  nullptr, nullptr, instance, nullptr);
        m_fold = CreateWindowExA(
            0, "Button", "Fold", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 66, 24, m_table,
            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kFoldId)), instance, nullptr);
        m_sitOut = CreateWindowExA(0, "Button", "Sit out", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
                                   10, 40, 100, 20, m_table, nullptr, instance, nullptr);
        SendMessageA(m_sitOut, BM_SETCHECK, BST_CHECKED, 0);
        m_ready = true;
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            if (message.message == kBlockMessage) {
                m_blocked = true;
                WaitForSingleObject(m_release, static_cast<DWORD>(message.wParam));
                m_blocked = false;
                continue;
            }
            DispatchMessageA(&message);
        }
        DestroyWindow(m_table);
    }

    HANDLE m_release = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_blocked{false};
    DWORD m_threadId = 0;
    HWND m_table = nullptr;
    HWND m_fold = nullptr;
    HWND m_sitOut = nullptr;
};

// A click on a client that does not answer the press within the port's limit is given up
// while the client is still blocked, nothing is clicked once it responds again, and the button
// takes the next click as usual. A client that answers within the limit takes the click late.
// A check state not answered in time reads as unchecked. (Wine drops a sent message whose
// sender gave up, where Windows still delivers it late, so under Wine this cannot tell a
// release sent after an unanswered press from none.)
TEST_F(Win32WindowSystemTest, AClientThatDoesNotAnswerInTimeTakesNoClick) {
    struct Case {
        const char* Name;
        DWORD BlockedMs; // INFINITE: until released after the click has returned
        bool Taken;
    };
    const Case cases[] = {
        {"responds again within the limit", 30, true},
        {"answers the press late", 600, false},
        {"responds again only after the limit", INFINITE, false},
    };
    static_assert(kPressAnswerLimitMs > 30 && kPressAnswerLimitMs < 600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_commands.clear();
        ClientThread client;

        client.block(c.BlockedMs);
        const bool taken = windows.Click(client.Fold());
        EXPECT_EQ(taken, c.Taken);
        EXPECT_EQ(client.Blocked(), !c.Taken) << "a click given up returns while it is blocked";
        if (!c.Taken) {
            EXPECT_FALSE(windows.isChecked(client.sitOut())) << "no answer reads as unchecked";
        }
        client.Release();
        client.Sync();
        EXPECT_EQ(g_commands, c.Taken ? std::vector<WORD>{1001} : std::vector<WORD>{});

        // Responding again, the client takes the next click, and the check state reads.
        g_commands.clear();
        EXPECT_TRUE(windows.Click(client.Fold()));
        EXPECT_EQ(g_commands, std::vector<WORD>{1001});
        EXPECT_TRUE(windows.isChecked(client.sitOut()));
    }
}

// A switch to a table whose client does not answer returns while the client is still blocked,
// so an alert's look at the buttons goes on; the next switch, once it answers, is made.
TEST_F(Win32WindowSystemTest, ASwitchToAClientThatDoesNotAnswerDoesNotWaitForIt) {
    ClientThread client;
    client.block(INFINITE);
    const ULONGLONG startedAt = GetTickCount64();
    windows.bringToFront(client.Table());
    EXPECT_TRUE(client.Blocked());
    EXPECT_LT(GetTickCount64() - startedAt, 2000u);
    client.Release();
    client.Sync();
    windows.bringToFront(client.Table());
}

} // namespace
