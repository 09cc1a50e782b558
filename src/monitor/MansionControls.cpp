// Recognising the user's turn at a Mansion table and its check and fold buttons. The room's
// button captions are not read: a "Pot" button shows that the table waits for the user, and
// the action buttons are told apart by where they sit.
#include "common/WindowInfo.h"
#include "monitor/SiteMansion.h"

#include <cstdlib>

namespace {

struct ButtonPosition {
    std::int32_t Left;
    std::int32_t Bottom;
    WindowHandle TSite_Mansion::*Field;
};

constexpr ButtonPosition kPositions[] = {
    {264, 452, &TSite_Mansion::CheckButton},
    {264, 526, &TSite_Mansion::FoldButton},
    {408, 452, &TSite_Mansion::UpperRightButton},
    {408, 526, &TSite_Mansion::LowerRightButton},
};

} // namespace

bool TSite_Mansion::ScanActionControls() {
    CheckButton = FoldButton = UpperRightButton = LowerRightButton = kNoWindow;
    m_env.Locks.ControlScanSemaphore.Wait(m_env.Clock, LockWaitTime);

    ChildWindows.clear();
    for (const auto child : m_env.Windows.DescendantWindows(TableWindow)) {
        if (m_env.Windows.ClassName(child) == "Button") {
            ChildWindows.push_back(HandleToText(child));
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
    if (potShown) {
        for (const auto& entry : ChildWindows) {
            const WindowHandle button = std::strtoll(entry.c_str(), nullptr, 10);
            TWndInfo1 info;
            WindowInfo(m_env.Windows, button, info);
            if (info.Kind == 0) {
                continue;
            }
            for (const auto& position : kPositions) {
                if (info.Rect.Left == position.Left && info.Rect.Bottom == position.Bottom) {
                    this->*position.Field = button;
                }
            }
        }
    }

    ChildWindows.clear();
    m_env.Locks.ControlScanSemaphore.Release();
    return potShown;
}
