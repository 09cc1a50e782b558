// The window trees of the simulated clients' tables. A Mansion table window holds the chain
// "AfxWnd70" -> "AfxFrameOrView70" -> "Shell Embedding" -> "Shell DocObject View" ->
// "Internet Explorer_Server" (the chat view), and beside it a button bar whose "Button"
// children are placed in the bar's own client coordinates: while the user is to act, a "Pot"
// button and the action buttons at the places the assistant looks for them. A CDPoker table
// holds the shorter chain from "Shell Embedding" down.
#pragma once

#include "sim/WindowRegistry.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kTableWindowClass = "TNGAME";
inline constexpr std::string_view kBrowserWindowClass = "Internet Explorer_Server";
inline constexpr std::string_view kButtonBarClass = "AfxControlBar70";

enum class ControlKind { Check, Fold, Bet, Call, Raise, Pot, PreAction };

// The button's text: "Check", "Fold", "Bet", "Call", "Raise", "Pot"; empty for PreAction.
std::string_view ControlText(ControlKind kind);

struct TableWindowSet {
    WindowHandle Table = kNoWindow;
    // The chain's windows above the chat view, top down: "AfxWnd70", "AfxFrameOrView70"
    // (Mansion only), "Shell Embedding", "Shell DocObject View".
    std::vector<WindowHandle> Chain;
    WindowHandle DocObjectView = kNoWindow; // parent of the chat view
    WindowHandle Browser = kNoWindow;       // the "Internet Explorer_Server" chat view
    WindowHandle ButtonBar = kNoWindow;     // Mansion only
};

struct TableControl {
    WindowHandle Handle = kNoWindow;
    ControlKind Kind = ControlKind::PreAction;
};

TableWindowSet createMansionTableWindows(WindowRegistry& windows, std::uint32_t processId,
                                         const std::string& title, WindowRect screenRect);
TableWindowSet createCDPokerTableWindows(WindowRegistry& windows, std::uint32_t processId,
                                         const std::string& title, WindowRect screenRect);
// A new chat view under the "Shell DocObject View" window.
WindowHandle createBrowserWindow(WindowRegistry& windows, WindowHandle docObjectView);

// The controls of the user's turn. Checking allowed: "Check" at left 264 bottom 452, "Fold"
// at 264/526, "Bet" at 408/452; facing a bet: "Fold" at 264/526, "Call" at 408/452, "Raise"
// at 408/526 and nothing at 264/452. Always a "Pot" button (left 336, bottom 400) and an
// amount box.
std::vector<TableControl> createActionControls(WindowRegistry& windows, WindowHandle buttonBar,
                                               bool canCheck);
// Facing an all-in: only "Fold" (264/526) and "Call" (408/452), no "Pot" button.
std::vector<TableControl> createAllInControls(WindowRegistry& windows, WindowHandle buttonBar);
// Gives the fresh controls of a turn the windows of hidden ones, as a client that reuses its
// button windows does: each fresh control takes a hidden window of its class, one of the
// same kind first, which gets the fresh window's text, place, style and id and is shown; the
// fresh window goes. Hidden windows left over stay in `hidden`, still hidden.
std::vector<TableControl> reuseHiddenControls(WindowRegistry& windows,
                                              std::vector<TableControl> fresh,
                                              std::vector<TableControl>& hidden);
// A decoy of the chain's class at the given depth (0: the table's child ... the chat view's
// class last), placed first among its siblings: a window that leads nowhere, and at the chat
// view's own depth a hidden view without a page. 0 for a depth past the chain.
WindowHandle createChainDecoy(WindowRegistry& windows, const TableWindowSet& set,
                              std::size_t depth);

// The pre-action check boxes shown while the user is in the hand but not to act; none of
// them at an action button's place and none called "Pot".
std::vector<TableControl> createPreActionBoxes(WindowRegistry& windows, WindowHandle buttonBar);
