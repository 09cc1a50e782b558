// The poker clients' table windows as the fake desktop shows them: a "TNGAME" window with
// the chain of child windows down to the chat browser, and the action buttons at their
// positions.
#pragma once

#include "support/FakeDesktop.h"

#include <cstdint>
#include <string>

inline constexpr const char* kMansionProgramPath = R"(C:\Program Files\MANSION\Villa\Mansion.exe)";
inline constexpr const char* kCDPokerProgramPath = R"(C:\Program Files\CDPoker\Casino.exe)";

struct FakeTableWindow {
    WindowHandle Table = kNoWindow;
    WindowHandle Chat = kNoWindow; // the "Internet Explorer_Server" window
};

// "AfxWnd70" / "AfxFrameOrView70" / "Shell Embedding" / "Shell DocObject View" /
// "Internet Explorer_Server" under a visible "TNGAME" window.
FakeTableWindow addMansionTableWindow(FakeDesktop& desktop, std::uint32_t processId,
                                      const std::string& title);
// The Mansion chain alone, below an existing window (a chat view the client recreated);
// gives the new "Internet Explorer_Server" window.
WindowHandle addMansionChatChain(FakeDesktop& desktop, WindowHandle table);
// The shorter chain: "Shell Embedding" / "Shell DocObject View" / "Internet Explorer_Server".
FakeTableWindow addCDPokerTableWindow(FakeDesktop& desktop, std::uint32_t processId,
                                      const std::string& title);

// A child window of the given class whose rectangle in its parent has these left and
// bottom edges (100 x 32 pixels).
WindowHandle addButtonAt(FakeDesktop& desktop, WindowHandle parent, const std::string& text,
                         std::int32_t left, std::int32_t bottom,
                         const std::string& className = "Button");

struct FakeActionButtons {
    WindowHandle Check = kNoWindow; // left 264, bottom 452
    WindowHandle Fold = kNoWindow;  // left 264, bottom 526
    WindowHandle Pot = kNoWindow;   // the "Pot" button that shows the user's turn
};

// The user's action buttons as the Mansion client shows them while it waits for the user.
FakeActionButtons addActionButtons(FakeDesktop& desktop, WindowHandle table, bool withCheck,
                                   bool withPot = true);
