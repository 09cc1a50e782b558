// Reading what the X server and the window manager hold about a window, through xprop: the
// way a user's desktop sees the program's windows.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

// The window's _NET_WM_NAME, the title the window manager shows.
QString windowName(WId window);
// The window manager's _NET_WM_ALLOWED_ACTIONS for the window (empty until it manages it).
QStringList allowedActions(WId window);
// "Normal", "Iconic" or "Withdrawn", from WM_STATE; empty when unknown.
QString WindowState(WId window);
// The window's _MOTIF_WM_HINTS as xprop shows them, for failure messages.
QString motifHints(WId window);
// The functions field of the window's Motif hints; nullopt when the hints name none.
std::optional<unsigned> motifFunctions(WId window);
// Whether the window has an icon of its own (_NET_WM_ICON).
bool hasIcon(WId window);
// The window manager's focused client window, or 0.
WId ActiveWindow();
// The managed client windows, bottom to top.
QList<WId> stackingOrder();
// Runs the event loop until the condition holds or the limit has passed.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::seconds(10));
// Until the window manager manages the window (it has set its allowed actions).
bool waitUntilManaged(WId window);
