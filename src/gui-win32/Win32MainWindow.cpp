/*
 * Runs the program's main window and turns its messages into calls on the core, the panel host and
 * the callbacks the program has set. The constructor builds the window, the table area and the
 * panels; startUp then starts the discovery timer, whose ticks ask the core to update the tables.
 * When the panels change, fitToPanels resizes the area and the frame. Leaving takes two stages:
 * beginExit stops discovery and asks the tables to end, then a second timer polls until no monitor
 * remains and finishClosing calls the setup dialog's callback. m_shuttingDown and m_closed keep
 * each stage from running twice.
 */
#include "gui-win32/Win32MainWindow.h"

#include "app/DorvaneCore.h"
#include "common/IniFile.h"
#include "gui-win32/Win32ColorPanel.h"
#include "gui-win32/Win32GuiResources.h"
#include "gui-win32/Win32TablePanel.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/SystemBackend.h"
#include "platform/win32/Win32Trace.h"
#include "presenters/MainMenu.h"
#include "presenters/WindowPlacement.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

namespace {

constexpr const char* kClassName = "DorvaneMainWindow";
constexpr UINT_PTR kDiscoveryTimer = 1;
constexpr UINT_PTR kExitTimer = 2;
// The table area's lowered bevel.
constexpr int kBevel = 1;

constexpr const char* kNt6Reminder =
    "Reminder: In windows vista, you need to run Dorvane with admin privilegies.\r\n"
    "Right-click on the Dorvane icon and select \"run as administrator\".";

// Used both to create the window and to compute its frame in fitToPanels; if the two differed, the
// client area would come out the wrong size. WS_SYSMENU is left out, so the caption has no close
// box.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;

// Timers run in real time, so a program interval is converted through the clock first. The cast
// drops fractions: 0.4 ms would become 0 and is raised to 1.
UINT realMilliseconds(IClock& clock, std::int64_t programMs) {
    const auto real =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock.realDuration(programMs));
    return static_cast<UINT>(std::max<long long>(1, real.count()));
}

void trace(const char* line) {
    writeTraceLine(line);
}

void registerClass() {
    static const bool registered = [] {
        WNDCLASSA windowClass = {};
        // A plain default procedure for the creation messages; the constructor installs the real
        // one once the object's pointer is stored.
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hIcon = LoadIconA(windowClass.hInstance, MAKEINTRESOURCEA(IDI_DORVANE));
        windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kClassName;
        return RegisterClassA(&windowClass) != 0;
    }();
    (void)registered;
}

} // namespace

// Keeps references to its three arguments, which therefore have to outlive the window. The height
// passed at creation is provisional, as fitToPanels sets the real one at the end, when the panel
// host it asks for the count exists.
Win32MainWindow::Win32MainWindow(DorvaneCore& core, IClock& clock, IMessageBox& messages)
    : m_core(core), m_clock(clock), m_messages(messages) {
    registerClass();
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDM_MAIN_MENU));
    m_window = CreateWindowExA(0, kClassName, "Dorvane", kStyle, kLeft, kTop, kClientWidth,
                               kMinimumHeight, nullptr, menu, GetModuleHandleA(nullptr), nullptr);
    if (m_window == nullptr) {
        throw std::runtime_error("the main window cannot be created");
    }
    // The pointer is stored before the procedure is switched, so windowProcedure finds the object
    // from its first message on.
    SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowProcedure));
    m_font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                         "Tahoma");
    ColorPanelLook area;
    area.Color = RGB(255, 255, 255);
    area.Caption = "Open a Poker Table";
    area.Font = m_font;
    area.FontColor = RGB(0, 0, 0);
    area.BevelEdge = BDR_SUNKENOUTER;
    area.BevelSides = BF_RECT;
    m_tableArea = createColorPanel(m_window, IDC_TABLE_AREA,
                                   {0, 0, kClientWidth, kTableAreaMinimumHeight}, area);
    // The host gets the width inside the bevel: 188 - 2 * 1 = 186 pixels.
    m_panels = std::make_unique<Win32PanelHost>(m_tableArea, kBevel, kClientWidth - 2 * kBevel);
    m_panels->TableWindowTitle = [&windows = core.Environment().Windows](WindowHandle window) {
        return windows.WindowText(window);
    };
    m_panels->panelsChanged = [this] { fitToPanels(); };
    m_panels->rememberOrderIn(core.SettingsFile());
    m_panels->OrderRefused = [this](const std::string& refused) {
        m_messages.showMessage(refused);
    };
    fitToPanels();
}

// The panel host goes first, while the table area it was built on still exists. Clearing the user
// data then sends the messages of destruction to the default procedure, and the font is deleted
// after the windows that use it.
Win32MainWindow::~Win32MainWindow() {
    m_panels.reset();
    if (m_window != nullptr) {
        SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
    DeleteObject(m_font);
}

void Win32MainWindow::startUp(bool reminderSeen) {
    trace("FORM CREATE");
    if (!reminderSeen && systemIsWindowsNT6()) {
        m_messages.showMessage(kNt6Reminder);
    }
    // Started after the reminder call has returned. The timer has no callback, so its ticks arrive
    // as WM_TIMER in handle, the first one after a full interval.
    SetTimer(m_window, kDiscoveryTimer, realMilliseconds(m_clock, 1000), nullptr);
    m_discoveryOn = true;
    // The last step: a refused write is reported and start-up goes on.
    try {
        m_core.writeProgramVersion();
    } catch (const IniWriteError& error) {
        m_messages.showMessage(error.what());
    }
}

void Win32MainWindow::show() {
    ShowWindow(m_window, SW_SHOWNORMAL);
    SetForegroundWindow(m_window);
}

// A second Exit returns at once, so the tables are asked to end only once. The monitors need not
// be gone when this returns; onExitTimer waits for them.
void Win32MainWindow::beginExit() {
    if (m_shuttingDown) {
        return;
    }
    HMENU file = GetSubMenu(GetMenu(m_window), 0);
    // The state is passed as true because m_shuttingDown is set further down. The history command
    // is not in this list and handle does not check the state for it, so it can still be opened
    // during the exit.
    for (const auto& [id, command] :
         {std::pair{IDC_MENU_SETTINGS, MainMenuCommand::Settings},
          std::pair{IDC_MENU_CHECK_VERSION, MainMenuCommand::CheckForNewVersion},
          std::pair{IDC_MENU_SESSION, MainMenuCommand::Session},
          std::pair{IDC_MENU_EXIT, MainMenuCommand::Exit}}) {
        EnableMenuItem(file, static_cast<UINT>(id),
                       MF_BYCOMMAND |
                           (isMenuCommandEnabled(command, true) ? MF_ENABLED : MF_GRAYED));
    }
    DrawMenuBar(m_window);
    KillTimer(m_window, kDiscoveryTimer);
    m_discoveryOn = false;
    m_core.discovery().killPokerTables();
    SetWindowTextA(m_window, "Shutting Down...");
    m_shuttingDown = true;
    SetTimer(m_window, kExitTimer, realMilliseconds(m_clock, kExitCheckMs), nullptr);
}

// While a monitor remains, a tick does nothing and the next one looks again. m_closed is set
// before the window is hidden and the callback runs, so closing happens once even if this is
// called again.
void Win32MainWindow::onExitTimer() {
    if (m_core.discovery().monitorCount() == 0 && !m_closed) {
        KillTimer(m_window, kExitTimer);
        m_closed = true;
        ShowWindow(m_window, SW_HIDE);
        finishClosing();
    }
}

void Win32MainWindow::finishClosing() {
    trace("FORM CLOSE");
    // An unset std::function throws when called, hence the test here and before the menu
    // callbacks.
    if (CloseSetupDialog) {
        CloseSetupDialog();
    }
    // beginExit has already stopped this timer on the usual way out, but onExitTimer is public and
    // can get here without it.
    KillTimer(m_window, kDiscoveryTimer);
    m_discoveryOn = false;
}

void Win32MainWindow::fitToPanels() {
    const int panelCount = m_panels->panelCount();
    // The caption shows while there is no panel.
    setColorPanelCaption(m_tableArea, panelCount == 0 ? "Open a Poker Table" : "");
    const int menuHeight = GetSystemMetrics(SM_CYMENU);
    // The tallest of three: the area's own minimum, what the window minimum leaves below the menu
    // bar, and the panels with both bevels. With a 20 pixel menu bar and no panels that is max(46,
    // 66, 2) = 66.
    const int height = std::max({kTableAreaMinimumHeight, kMinimumHeight - menuHeight,
                                 2 * kBevel + panelCount * Win32TablePanel::kPanelHeight});
    SetWindowPos(m_tableArea, nullptr, 0, 0, kClientWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT frame = {0, 0, kClientWidth, height};
    // TRUE counts in a menu bar of one line. The position is left alone below, so the window grows
    // and shrinks at its lower edge.
    AdjustWindowRectEx(&frame, kStyle, TRUE, 0);
    SetWindowPos(m_window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Reached through WM_SHOWWINDOW, so showing and hiding both pass here. ES_CONTINUOUS keeps a
// request in force until the next call, and on its own it withdraws the earlier one; the state
// belongs to the calling thread.
void Win32MainWindow::setVisible(bool visible) {
    m_core.mainWindow().setVisible(visible);
    // The display and the system stay awake while the window shows.
    SetThreadExecutionState(visible ? ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED
                                    : ES_CONTINUOUS);
}

// HWND_NOTOPMOST also puts the window behind all topmost ones. Size, position and the active
// window stay as they are.
void Win32MainWindow::setKeepOnTop(bool on) {
    SetWindowPos(m_window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT CALLBACK Win32MainWindow::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
    auto* self = reinterpret_cast<Win32MainWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

LRESULT Win32MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_MENU_SETTINGS:
            // A command that reaches the window anyway (a key) is refused the same way.
            if (ShowSettings && isMenuCommandEnabled(MainMenuCommand::Settings, m_shuttingDown)) {
                ShowSettings();
            }
            return 0;
        case IDC_MENU_CHECK_VERSION:
            if (CheckForNewVersion &&
                isMenuCommandEnabled(MainMenuCommand::CheckForNewVersion, m_shuttingDown)) {
                CheckForNewVersion();
            }
            return 0;
        case IDC_MENU_SESSION:
            if (ShowSession && isMenuCommandEnabled(MainMenuCommand::Session, m_shuttingDown)) {
                ShowSession();
            }
            return 0;
        case IDC_MENU_HISTORY:
            if (ShowHistory) {
                ShowHistory();
            }
            return 0;
        case IDC_MENU_EXIT:
            beginExit();
            return 0;
        case IDC_PANEL_ON_OFF:
            // Buttons send other notifications under the same id; only a click counts, and lParam
            // then holds the handle of the button.
            if (HIWORD(wParam) == BN_CLICKED) {
                m_panels->onButtonClicked(reinterpret_cast<HWND>(lParam));
            }
            return 0;
        default:
            break;
        }
        break;
    case WM_CONTEXTMENU:
        if (m_panels->onContextMenu(reinterpret_cast<HWND>(wParam), lParam)) {
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam == kDiscoveryTimer) {
            m_core.discovery().updateTables();
        } else if (wParam == kExitTimer) {
            onExitTimer();
        }
        return 0;
    case WM_SHOWWINDOW:
        // Leaves the switch with break, so the default procedure still sees the message.
        setVisible(wParam != FALSE);
        break;
    case WM_MOVING: {
        // Snaps to the edges of the monitor's work area while the user drags the window.
        auto& frame = *reinterpret_cast<RECT*>(lParam);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (GetMonitorInfoA(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &monitor) != FALSE) {
            const RECT& work = monitor.rcWork;
            const WindowCorner corner =
                snapToEdges({frame.left, frame.top, frame.right, frame.bottom},
                            {work.left, work.top, work.right, work.bottom});
            // The rectangle belongs to the system, which moves the window to whatever it holds on
            // return. Shifting it as a whole keeps the size: with left at 5 and a corner at 0,
            // both sides move by -5.
            OffsetRect(&frame, corner.Left - frame.left, corner.Top - frame.top);
        }
        return TRUE;
    }
    // Windows uses the low four bits of wParam itself, so they are masked off before the
    // comparison; without the mask a command could be missed.
    case WM_SYSCOMMAND:
        // The screen saver does not start while this window receives its command.
        if ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER) {
            return 0;
        }
        break;
    // Also catches Alt+F4; the default procedure would destroy the window and skip the wait for
    // the monitors.
    case WM_CLOSE:
        // Without a close box only the exit sequence closes the window.
        return 0;
    default:
        break;
    }
    return DefWindowProcA(m_window, message, wParam, lParam);
}
