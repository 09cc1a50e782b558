// dorvane-sim-win32: Dorvane's monitors on Windows against the simulated room's client
// programs with real windows, headless; prints dorvane-sim's JSON summary line.
#include "Win32SimRun.h"

#include "common/AnsiText.h"

#include "presenters/FiniteRange.h"

#include <CLI/CLI.hpp>

#include <windows.h>

#include <iostream>

namespace {

// Takes the folder of the running program and puts the name in it, so the result does not depend
// on the current directory: for C:\tools\dorvane-sim-win32.exe and the name a.exe it is
// C:\tools\a.exe.
std::filesystem::path besideThisProgram(const char* name) {
    char path[MAX_PATH * 2] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    return std::filesystem::path(std::string(path, length)).parent_path() / name;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Runs Dorvane's table monitors against the simulated poker room's client "
                 "programs with real windows, with a scripted user, and prints a JSON summary "
                 "line."};
    Win32SimRunOptions options;
    // Set before parsing as the default; --client replaces it further down only when it is not
    // empty.
    options.ClientProgram = besideThisProgram("dorvane-simclient.exe");
    std::string client;
    bool log = false;
    app.add_option("--tables", options.Tables, "Mansion tables (default 2)")
        ->check(CLI::Range(1, 16));
    app.add_option("--hands", options.HandsPerTable, "hands per table before the exit (default 20)")
        ->check(CLI::Range(1, 100000));
    app.add_option("--seed", options.Seed, "seed of the room (default 1)");
    app.add_option("--speed", options.Speed, "time runs X times faster than real (default 1)")
        ->check(finiteRange(0.01, 100.0));
    app.add_option("--nick", options.Nick, "the user's nickname, UTF-8 (default hero)");
    app.add_option("--client", client,
                   "the client program (default: dorvane-simclient.exe "
                   "beside this program)");
    std::string faults;
    app.add_option("--faults", faults,
                   "faults to inject, comma-separated, or all (dorvane-sim's names; default "
                   "none)");
    // A value outside the option's range of 0 to 1 marks "not given". Zero is a real choice, no
    // freeze at a click, so the test below is for at least 0 and not for above 0.
    double freezePerClick = -1;
    app.add_option("--freeze-per-click", freezePerClick,
                   "with the freeze fault: the chance of a freeze at a click's press (default "
                   "the room's, 0.02)")
        ->check(CLI::Range(0.0, 1.0));
    app.add_flag("--log", log, "one JSON line per event");
    // The macro returns from main by itself on --help or a bad option, so the code below runs only
    // with options that passed their checks.
    CLI11_PARSE(app, argc, argv);

    // No value means that a name in the list was not recognised; the run ends here, before the
    // room or a client is started.
    if (const auto parsed = parseFaultList(faults)) {
        options.Faults = *parsed;
    } else {
        std::cerr << "dorvane-sim-win32: --faults: unknown fault kind in '" << faults << "'\n";
        return 2;
    }

    if (freezePerClick >= 0) {
        options.FreezePerClick = freezePerClick;
    }

    const AnsiConversion nick = utf8ToAnsi(options.Nick);
    if (!nick.Ok) {
        std::cerr << "dorvane-sim-win32: --nick: the nickname cannot be used: " << nick.Problem
                  << '\n';
        return 105;
    }
    // The option arrives as UTF-8 and is handed on in the ANSI code page, so the conversion must
    // come before the run gets the options.
    options.Nick = nick.Text;
    if (log) {
        // Needs no lock of its own, although events come from different threads:
        // runWin32Simulation calls it under its log lock.
        options.Log = [](const nlohmann::json& event) { std::cout << event.dump() << '\n'; };
    }
    if (!client.empty()) {
        options.ClientProgram = client;
    }
    try {
        // The summary is printed after the run has returned, so with --log it follows the event
        // lines. A run that throws prints no summary, only the error on standard error, and ends
        // with code 1.
        std::cout << runWin32Simulation(options).dump() << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "dorvane-sim-win32: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
