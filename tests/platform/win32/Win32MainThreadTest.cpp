// The hand-off to the main thread over the message loop: work runs on the main thread, in
// order, while it pumps messages in any way, and a failure travels back to the waiting
// worker.
#include "platform/win32/Win32MainThread.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Pumps the main thread until the flag is set (or a generous limit passes, so that a fault
// fails the test instead of hanging it).
void pumpUntil(Win32MainThread& mainThread, const std::atomic<bool>& done) {
    const auto limit = std::chrono::steady_clock::now() + 20s;
    while (!done && std::chrono::steady_clock::now() < limit) {
        mainThread.runFor(10ms);
    }
}

TEST(Win32MainThreadTest, InvokeRunsOnTheMainThreadAndWaits) {
    Win32MainThread mainThread;
    const DWORD mainId = GetCurrentThreadId();
    std::atomic<bool> done{false};
    DWORD ranOn = 0;
    bool finishedBeforeReturn = false;
    std::thread worker([&] {
        bool finished = false;
        mainThread.invoke([&] {
            ranOn = GetCurrentThreadId();
            finished = true;
        });
        finishedBeforeReturn = finished;
        done = true;
    });
    pumpUntil(mainThread, done);
    worker.join();
    EXPECT_EQ(ranOn, mainId);
    EXPECT_TRUE(finishedBeforeReturn);
}

TEST(Win32MainThreadTest, AFailureIsRethrownInTheWaitingWorker) {
    Win32MainThread mainThread;
    std::atomic<bool> done{false};
    std::string caught;
    std::thread worker([&] {
        try {
            mainThread.invoke([] { throw std::runtime_error("document read failed"); });
        } catch (const std::runtime_error& error) {
            caught = error.what();
        }
        // The hand-off still works after a failure.
        int value = 0;
        mainThread.invoke([&value] { value = 7; });
        if (value == 7) {
            done = true;
        }
    });
    pumpUntil(mainThread, done);
    worker.join();
    EXPECT_EQ(caught, "document read failed");
    EXPECT_TRUE(done);
}

TEST(Win32MainThreadTest, InvokeOnTheMainThreadRunsAtOnce) {
    Win32MainThread mainThread;
    bool ran = false;
    mainThread.invoke([&ran] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_THROW(mainThread.invoke([] { throw std::logic_error("x"); }), std::logic_error);
}

TEST(Win32MainThreadTest, PostedWorkRunsInOrderFromSeveralWorkers) {
    Win32MainThread mainThread;
    constexpr int kWorkers = 4;
    constexpr int kEach = 200;
    std::vector<std::vector<int>> seen(kWorkers); // written on the main thread only
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i) {
                mainThread.post([&seen, w, i] { seen[w].push_back(i); });
            }
            mainThread.invoke([] {});
            ++finished;
        });
    }
    while (finished < kWorkers) {
        mainThread.runFor(5ms);
    }
    for (auto& worker : workers) {
        worker.join();
    }
    mainThread.runPending();
    for (int w = 0; w < kWorkers; ++w) {
        ASSERT_EQ(seen[w].size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) {
            EXPECT_EQ(seen[w][i], i);
        }
    }
}

TEST(Win32MainThreadTest, WorkRunsUnderAPlainMessageLoopOfTheMainThread) {
    // A GUI's own GetMessage loop, not runPending: the hidden window still gets the work.
    Win32MainThread mainThread;
    const DWORD mainId = GetCurrentThreadId();
    DWORD ranOn = 0;
    std::thread worker([&] {
        mainThread.invoke([&ranOn] { ranOn = GetCurrentThreadId(); });
        PostThreadMessageA(mainId, WM_QUIT, 0, 0);
    });
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        DispatchMessageA(&message);
    }
    worker.join();
    EXPECT_EQ(ranOn, mainId);
}

UINT g_lastMessage = 0;

LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_APP) {
        g_lastMessage = message;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(Win32MainThreadTest, RunPendingDispatchesTheMessagesOfTheThreadsOtherWindows) {
    Win32MainThread mainThread;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = recordingProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "DorvaneTestRecorder";
    RegisterClassA(&windowClass);
    const HWND window = CreateWindowExA(0, "DorvaneTestRecorder", "", 0, 0, 0, 10, 10, nullptr,
                                        nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    g_lastMessage = 0;
    PostMessageA(window, WM_APP + 5, 0, 0);
    mainThread.runPending();
    EXPECT_EQ(g_lastMessage, static_cast<UINT>(WM_APP + 5));
    DestroyWindow(window);
}

TEST(Win32MainThreadTest, RunForReturnsAfterItsTimeWithNothingToDo) {
    Win32MainThread mainThread;
    const auto start = std::chrono::steady_clock::now();
    mainThread.runFor(50ms);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, 45ms);
    EXPECT_LT(elapsed, 5s);
}

} // namespace
