// Recognising the user's turn at a Mansion table and its check and fold buttons. The room's
// button captions are not read: a "Pot" button shows that the table waits for the user, and
// the action buttons are told apart by where they sit. Facing an all-in the client offers
// fold and call without a "Pot" button; those two alone at their places then show the turn. A
// hidden button is not on offer: the client may hide an ended turn's buttons instead of
// destroying them, and they still enumerate with their texts.
#include "common/WindowDetails.h"
#include "monitor/MansionSite.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct ButtonPosition {
    std::int32_t Left;
    std::int32_t Bottom;
    WindowHandle MansionSite::*Field;
};

constexpr ButtonPosition kPositions[] = {
    {264, 452, &MansionSite::CheckButton},
    {264, 526, &MansionSite::FoldButton},
    {408, 452, &MansionSite::UpperRightButton},
    {408, 526, &MansionSite::LowerRightButton},
};

} // namespace

bool MansionSite::scanActionControls() {
    CheckButton = FoldButton = UpperRightButton = LowerRightButton = kNoWindow;
    m_env.Locks.ControlScanSemaphore.Wait(m_env.Clock, LockWaitTime);

    ChildWindows.clear();
    for (const auto child : m_env.Windows.descendantWindows(TableWindow)) {
        if (m_env.Windows.ClassName(child) == "Button" && m_env.Windows.isWindowVisible(child)) {
            ChildWindows.push_back(handleToText(child));
        }
    }

    bool potShown = false;
    for (const auto& entry : ChildWindows) {
        // The room's texts are at most 255 characters as read.
        if (m_env.Windows.WindowText(std::strtoll(entry.c_str(), nullptr, 10)).substr(0, 255) ==
            "Pot") {
            potShown = true;
        }
    }
    for (const auto& entry : ChildWindows) {
        const WindowHandle button = std::strtoll(entry.c_str(), nullptr, 10);
        WindowDetails info;
        readWindowDetails(m_env.Windows, button, info);
        if (info.Kind == 0) {
            continue;
        }
        for (const auto& position : kPositions) {
            if (info.Rect.Left == position.Left && info.Rect.Bottom == position.Bottom) {
                this->*position.Field = button;
            }
        }
    }

    // The all-in offer: fold at its place and call above it, with no check beside them.
    const bool allInOffer = FoldButton != kNoWindow && UpperRightButton != kNoWindow &&
                            CheckButton == kNoWindow && LowerRightButton == kNoWindow;
    const bool turnShown = potShown || allInOffer;
    if (!turnShown) {
        CheckButton = FoldButton = UpperRightButton = LowerRightButton = kNoWindow;
    }

    ChildWindows.clear();
    m_env.Locks.ControlScanSemaphore.Release();
    return turnShown;
}

bool MansionSite::newControlsShown() {
    // Only what the window manager knows of the windows: no text, no message to the client,
    // so a look costs little and cannot wait on a client that has stopped responding. A turn
    // shows windows not shown before: new buttons, or hidden ones shown again. Between two
    // looks at every window (the first of each pause), a window seen shown is not asked again:
    // one hidden meanwhile is seen hidden at the next of them.
    const auto contains = [](const std::vector<WindowHandle>& list, WindowHandle window) {
        return std::find(list.begin(), list.end(), window) != list.end();
    };
    std::vector<WindowHandle> windows = m_env.Windows.descendantWindows(TableWindow);
    m_hiddenNow.clear();
    bool fresh = false;
    if (!m_lookAtEveryWindow && windows == m_windowsAtLastLook) {
        // The same windows as at the last look, the usual case: only those hidden then can
        // have been shown since.
        for (const auto child : m_hiddenAtLastLook) {
            if (m_env.Windows.isWindowVisible(child)) {
                fresh = true;
            } else {
                m_hiddenNow.push_back(child);
            }
        }
        m_hiddenAtLastLook.swap(m_hiddenNow);
        return fresh;
    }
    for (const auto child : windows) {
        const bool seenShown =
            contains(m_windowsAtLastLook, child) && !contains(m_hiddenAtLastLook, child);
        if (seenShown && !m_lookAtEveryWindow) {
            continue;
        }
        if (!m_env.Windows.isWindowVisible(child)) {
            m_hiddenNow.push_back(child);
        } else if (!seenShown) {
            fresh = true;
        }
    }
    m_lookAtEveryWindow = false;
    m_windowsAtLastLook.swap(windows);
    m_hiddenAtLastLook.swap(m_hiddenNow);
    return fresh;
}
