// dorvane.exe: the Windows desktop program with native windows. Started plainly it watches the
// real desktop and the real poker client; with --simulated the simulated room runs beside it
// and shows its tables through real client windows.
#include "ScreenshotTour.h"
#include "SimulatedRoom.h"
#include "UserScript.h"

#include "app/DataFolder.h"
#include "gui-win32/Win32DorvaneProgram.h"
#include "gui-win32/Win32MessageBoxes.h"
#include "platform/SystemBackend.h"
#include "platform/SystemClock.h"
#include "platform/win32/Win32BrowserDocuments.h"
#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32SingleInstance.h"
#include "platform/win32/Win32WindowSystem.h"
#include "presenters/ProgramOptions.h"
#include "presenters/RunDataFolder.h"
#include "presenters/SetupPresenter.h"
#include "settings/SettingsFile.h"

#include <windows.h>

#include <iostream>

namespace {

constexpr const char* kNoGuard =
    "Dorvane cannot make sure that it runs only once, so it does not start.\n";
constexpr const char* kNoAnswer =
    "Dorvane seems to be running already, but its window cannot be found. If an earlier "
    "Dorvane hangs, end it in the Task Manager, then start Dorvane again.\n";

std::filesystem::path programFolder() {
    return std::filesystem::path(currentProgramFilePath()).parent_path();
}

// Whether the program was started with somewhere to write to (a console or a pipe): a start
// from the desktop has none, and is told things in message boxes instead.
bool hasStandardError() {
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    return error != nullptr && error != INVALID_HANDLE_VALUE &&
           GetFileType(error) != FILE_TYPE_UNKNOWN;
}

void tellUser(const std::string& text, bool error) {
    if (hasStandardError()) {
        (error ? std::cerr : std::cout) << text << std::flush;
    } else {
        MessageBoxA(nullptr, text.c_str(), "Dorvane", MB_OK | (error ? MB_ICONERROR : 0));
    }
}

// The user's folders under the names the data-folder rule asks for.
std::optional<std::string> windowsEnvironment(const char* name) {
    const std::string wanted(name);
    const char* variable = wanted == "XDG_CONFIG_HOME" ? "APPDATA"
                           : wanted == "HOME"          ? "USERPROFILE"
                                                       : name;
    return processEnvironment(variable);
}

std::filesystem::path dataFolderFor(const ProgramOptions& options) {
    std::filesystem::path folder =
        chooseDataFolder({options.DataFolder, programFolder(), windowsEnvironment});
    if (!options.DataFolder) {
        std::error_code ignored; // a folder that cannot be made is reported at the first write
        std::filesystem::create_directories(folder, ignored);
    }
    return folder;
}

int runProgram(Win32DorvaneProgram& program, Win32SingleInstance* guard) {
    if (guard != nullptr) {
        program.FrontWindowChanged = [guard](HWND window) {
            guard->setFrontWindow(
                static_cast<WindowHandle>(reinterpret_cast<std::intptr_t>(window)));
        };
    }
    program.Start();
    program.Run();
    return 0;
}

// The practice tables chosen in the setup dialog: this program ends, and then they start as
// `dorvane.exe --simulated` (after the single-instance guard has let go, or the new start
// would hand over to this one and end).
class PracticeRestart : public IPracticeTables {
public:
    bool Open() override {
        m_requested = true;
        return false;
    }
    bool requested() const { return m_requested; }

private:
    bool m_requested = false;
};

// Set in the environment of the practice tables' start by the start whose setup dialog chose
// them: choosing them is one step for the user, who has just closed the start-up reminder.
constexpr const wchar_t* kContinuedStart = L"DORVANE_CONTINUED_START";

// Whether this start continues one that has shown its start-up reminder. The mark is taken
// out of the environment, so that nothing this start runs inherits it.
bool continuesEarlierStart() {
    wchar_t value[8] = {};
    const DWORD length = GetEnvironmentVariableW(kContinuedStart, value, 8);
    SetEnvironmentVariableW(kContinuedStart, nullptr);
    return length == 1 && value[0] == L'1';
}

// Starts this program file again with --simulated (and the same data folder, when one was
// given).
void startPracticeTables(const ProgramOptions& options) {
    std::wstring command =
        L"\"" + std::filesystem::path(currentProgramFilePath()).wstring() + L"\" --simulated";
    if (options.DataFolder) {
        command += L" --data \"" + options.DataFolder->wstring() + L"\"";
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    SetEnvironmentVariableW(kContinuedStart, L"1");
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        tellUser("The practice tables cannot be started (error " + std::to_string(GetLastError()) +
                     ").\n",
                 true);
        return;
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
}

int runReal(const ProgramOptions& options, Win32SingleInstance* guard, PracticeRestart& practice) {
    const std::filesystem::path dataFolder = dataFolderFor(options);
    Win32WindowSystem windows;
    Win32BrowserDocuments browser;
    Win32Shell shell;
    const auto sound = createSystemSound();
    SystemClock clock;
    Win32DorvaneProgram program(
        settingsFilePath(dataFolder),
        {windows, browser, shell, *sound, clock, NumberFormat{systemDecimalSeparator()}}, nullptr,
        &practice);
    return runProgram(program, guard);
}

int runSimulated(const ProgramOptions& options, Win32SingleInstance* guard, bool reminderSeen) {
    const bool unattended = isUnattended(options);
    const std::uint64_t seed = runSeed(options);
    const RunDataFolder dataFolder(options, seed, [&options] { return dataFolderFor(options); });

    int exitCode = 0;
    {
        SimulatedRoom simulated({options.Tables, options.Script ? options.Hands : 0, seed,
                                 options.Speed, unattended,
                                 programFolder() / "dorvane-simclient.exe", PracticeFolder()});
        Win32WindowSystem windows;
        Win32BrowserDocuments browser;
        const auto sound = createSystemSound();
        ConsoleMessages consoleMessages;
        Win32DorvaneProgram program(settingsFilePath(dataFolder.Path()),
                                    {windows, browser, simulated.shell(), *sound, simulated.clock(),
                                     NumberFormat{systemDecimalSeparator()}},
                                    unattended ? &consoleMessages : nullptr, nullptr, reminderSeen);
        std::unique_ptr<UserScript> script;
        std::unique_ptr<ScreenshotTour> tour;
        if (options.Script) {
            script = std::make_unique<UserScript>(program, simulated.room(), simulated.shell());
        } else if (options.ScreenshotFolder) {
            tour = std::make_unique<ScreenshotTour>(program, simulated.room(),
                                                    *options.ScreenshotFolder);
        }
        exitCode = runProgram(program, guard);
        if (script) {
            std::cout << script->Summary().dump() << std::endl;
        }
        if (tour && !tour->succeeded()) {
            exitCode = 1;
        }
    }
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    const auto parsed = parseProgramOptions(ProgramKind::WindowsDesktop, argc, argv);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        tellUser(usage->Message, !usage->Help);
        return usageExitCode(*usage);
    }
    const auto& options = std::get<ProgramOptions>(parsed);
    const bool reminderSeen = continuesEarlierStart();

    // One running instance per program file. The unattended runs work beside a running
    // instance, so they neither ask nor answer.
    std::unique_ptr<Win32SingleInstance> guard;
    if (!isUnattended(options)) {
        guard = std::make_unique<Win32SingleInstance>(currentProgramFilePath());
        // Without the guard, or with one whose instance does not answer (a hung earlier
        // start, or a process holding the name), the user is told rather than left with
        // a start that ends silently or a second set of monitors.
        if (!guard->available()) {
            tellUser(kNoGuard, true);
            return 1;
        }
        if (guard->anotherInstanceRuns()) {
            if (!guard->handOver(GetCommandLineA())) {
                tellUser(kNoAnswer, true);
                return 1;
            }
            return 0;
        }
    }
    try {
        if (options.Simulated) {
            return runSimulated(options, guard.get(), reminderSeen);
        }
        PracticeRestart practice;
        const int code = runReal(options, guard.get(), practice);
        if (practice.requested()) {
            guard.reset();
            startPracticeTables(options);
        }
        return code;
    } catch (const std::exception& error) {
        tellUser(std::string("dorvane: ") + error.what() + "\n", true);
        return 1;
    }
}
