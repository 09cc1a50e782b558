// dorvane-update-driver.exe: the user of the self-update test, outside the installed
// dorvane.exe as a person is, pressing its windows' buttons and menu commands. Started as
//   dorvane-update-driver yes      presses Start in the setup dialog, takes File, "Check for
//                                  new version", answers every message box (Yes, else OK);
//   dorvane-update-driver cancel   the same, and presses Cancel once the download runs;
//   dorvane-update-driver message  prints the text of the first message box that shows (a
//                                  setup's, say) and presses its OK;
//   dorvane-update-driver exit     finds a running program's setup dialog (one it did not
//                                  start: the one a setup started), presses Start, then
//                                  takes File, Exit;
// it prints every caption, status line and gauge value the update dialog shows, one per
// line, until the program's main window is gone. An update dialog that ends without starting
// the setup is closed (or closes itself when the program is up to date), and the program ended
// by File, Exit: a failed update must leave a program that still exits in order. Started with no
// arguments it ends at once: it then stands in for the poker client that Start opens.
#include "gui-win32/Win32GuiResources.h"
#include "gui-win32/Win32UpdateResources.h"

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The static control that holds a message box's text.
constexpr int kMessageBoxText = 0xFFFF;

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Line breaks shown, so that a text is one line of the report.
std::string oneLine(std::string text) {
    std::string shown;
    for (char c : text) {
        shown += c == '\r'   ? std::string("\\r")
                 : c == '\n' ? std::string("\\n")
                             : std::string(1, c);
    }
    return shown;
}

// Asked of the program's thread, which answers while it waits for a download too.
std::string textOf(HWND window) {
    char buffer[1024] = {};
    DWORD_PTR copied = 0;
    if (window == nullptr ||
        !SendMessageTimeoutA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer),
                             SMTO_ABORTIFHUNG, 2000, &copied)) {
        return {};
    }
    return buffer;
}

// A visible dialog (a message box too) holding a control of this id and none of that one.
HWND visibleDialogWith(int controlId, int withoutId = 0) {
    struct Search {
        int Id;
        int WithoutId;
        HWND Found;
    } search{controlId, withoutId, nullptr};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& wanted = *reinterpret_cast<Search*>(parameter);
            char className[32] = {};
            GetClassNameA(window, className, sizeof className);
            if (std::string(className) == "#32770" && IsWindowVisible(window) &&
                GetDlgItem(window, wanted.Id) != nullptr &&
                (wanted.WithoutId == 0 || GetDlgItem(window, wanted.WithoutId) == nullptr)) {
                wanted.Found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// As a click: the button's notification to its dialog, posted, never waited for.
void press(HWND dialog, int buttonId) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, buttonId)));
}

bool waitFor(const std::function<bool()>& condition, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

HWND mainWindow() {
    return FindWindowA("DorvaneMainWindow", nullptr);
}

// Reports a value each time it changes.
class Watched {
public:
    explicit Watched(std::string name) : m_name(std::move(name)) {}
    void see(const std::string& value) {
        if (value != m_last) {
            m_last = value;
            say(m_name + ": " + oneLine(value));
        }
    }
    const std::string& Last() const { return m_last; }

private:
    std::string m_name;
    std::string m_last;
};

void takeExit(HWND main) {
    say("taken: File, Exit");
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(IDC_MENU_EXIT, 0), 0);
}

int drive(bool cancel) {
    HWND setup = nullptr;
    if (!waitFor(
            [&setup] {
                setup = visibleDialogWith(IDC_SETUP_BUTTON5);
                return setup != nullptr &&
                       IsWindowVisible(GetDlgItem(setup, IDC_SETUP_BUTTON5)) != FALSE;
            },
            60s)) {
        say("failed: no setup dialog with Start (is the poker client's stand-in installed?)");
        return 1;
    }
    press(setup, IDC_SETUP_BUTTON5);
    HWND main = nullptr;
    if (!waitFor(
            [&main] {
                main = mainWindow();
                return main != nullptr && IsWindowVisible(main) != FALSE;
            },
            30s)) {
        say("failed: no main window after Start");
        return 1;
    }
    PostMessageA(main, WM_COMMAND, MAKEWPARAM(IDC_MENU_CHECK_VERSION, 0), 0);

    Watched mainCaption("main window");
    Watched caption("caption");
    Watched status("status");
    Watched gauge("gauge");
    bool cancelPressed = false;
    bool exitTaken = false;
    bool upToDate = false;
    const auto end = std::chrono::steady_clock::now() + 150s;
    while (std::chrono::steady_clock::now() < end) {
        if (!IsWindow(main)) {
            say("program ended");
            return 0;
        }
        mainCaption.see(textOf(main));
        if (HWND box = visibleDialogWith(kMessageBoxText, IDC_SETUP_BUTTON5)) {
            say("message box: " + oneLine(textOf(GetDlgItem(box, kMessageBoxText))));
            const int answer = GetDlgItem(box, IDYES) != nullptr ? IDYES : IDOK;
            say(answer == IDYES ? "pressed: Yes" : "pressed: OK");
            press(box, answer);
            waitFor([box] { return IsWindowVisible(box) == FALSE; }, 10s);
            // "You got the latest version!": the dialog closes, the program runs on.
            upToDate = upToDate || answer == IDOK;
            continue;
        }
        HWND dialog = visibleDialogWith(IDC_UPDATE_GAUGE1);
        if (dialog == nullptr && upToDate && !exitTaken) {
            takeExit(main);
            exitTaken = true;
        }
        if (dialog != nullptr) {
            caption.see(textOf(dialog));
            HWND label = GetDlgItem(dialog, IDC_UPDATE_LABEL1);
            status.see(IsWindowVisible(label) ? textOf(label) : std::string());
            DWORD_PTR position = 0;
            if (SendMessageTimeoutA(GetDlgItem(dialog, IDC_UPDATE_GAUGE1), PBM_GETPOS, 0, 0,
                                    SMTO_ABORTIFHUNG, 2000, &position)) {
                gauge.see(std::to_string(position));
            }
            if (cancel && !cancelPressed && status.Last() == "Downloading...") {
                say("pressed: Cancel");
                press(dialog, IDC_UPDATE_BUTTON2);
                cancelPressed = true;
            }
            // Close shows again only once the check or the download is over.
            const bool over =
                IsWindowVisible(GetDlgItem(dialog, IDC_UPDATE_BUTTON1)) != FALSE &&
                (caption.Last() == "Update Failed" || caption.Last() == "Update Canceled" ||
                 status.Last() == "Failed to connect, check connection");
            if (over && !exitTaken) {
                say("pressed: Close");
                press(dialog, IDC_UPDATE_BUTTON1);
                waitFor([dialog] { return IsWindowVisible(dialog) == FALSE; }, 10s);
                takeExit(main);
                exitTaken = true;
            }
        }
        std::this_thread::sleep_for(10ms);
    }
    say("failed: the program did not end");
    return 1;
}

// A running program, ended as a user would: Start in its setup dialog, then File, Exit.
int exitRunningProgram() {
    HWND setup = nullptr;
    if (!waitFor(
            [&setup] {
                setup = visibleDialogWith(IDC_SETUP_BUTTON5);
                return setup != nullptr &&
                       IsWindowVisible(GetDlgItem(setup, IDC_SETUP_BUTTON5)) != FALSE;
            },
            60s)) {
        say("failed: no running program's setup dialog");
        return 1;
    }
    say("setup dialog: " + textOf(setup));
    press(setup, IDC_SETUP_BUTTON5);
    HWND main = nullptr;
    if (!waitFor(
            [&main] {
                main = mainWindow();
                return main != nullptr && IsWindowVisible(main) != FALSE;
            },
            30s)) {
        say("failed: no main window after Start");
        return 1;
    }
    say("main window: " + textOf(main));
    takeExit(main);
    if (!waitFor([main] { return IsWindow(main) == FALSE; }, 60s)) {
        say("failed: the program did not end");
        return 1;
    }
    say("program ended");
    return 0;
}

// The first message box to show, whoever's: its text, and OK (or Yes) pressed.
int answerMessage() {
    HWND box = nullptr;
    if (!waitFor(
            [&box] {
                box = visibleDialogWith(kMessageBoxText);
                return box != nullptr;
            },
            60s)) {
        say("failed: no message box");
        return 1;
    }
    say("message box: " + oneLine(textOf(GetDlgItem(box, kMessageBoxText))));
    press(box, GetDlgItem(box, IDYES) != nullptr ? IDYES : IDOK);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 1) {
        return 0;
    }
    const std::string mode = argv[1];
    if (argc != 2 || (mode != "yes" && mode != "cancel" && mode != "message" && mode != "exit")) {
        std::fprintf(stderr, "Usage: dorvane-update-driver [yes|cancel|message|exit]\n");
        return 2;
    }
    if (mode == "exit") {
        return exitRunningProgram();
    }
    return mode == "message" ? answerMessage() : drive(mode == "cancel");
}
