// dorvane-sim: Dorvane's monitors on the simulated poker room, headless.
#include "SimRun.h"

#include "common/AnsiText.h"

#include "presenters/FiniteRange.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The heap's figures after the resident set on a line of the resident-set log, where the C
// library tells them: bytes in use, free bytes it holds, and bytes in mappings of their own,
// in MB. A resident set that climbs while the bytes in use stay level is free space held.
void writeHeapFigures(std::ostream& out) {
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    constexpr double kMb = 1024.0 * 1024.0;
    out << ' ' << static_cast<double>(heap.uordblks) / kMb << ' '
        << static_cast<double>(heap.fordblks) / kMb << ' '
        << static_cast<double>(heap.hblkhd) / kMb;
#else
    (void)out;
#endif
}

// "hang, close, ..., all".
std::string faultNames() {
    std::string names;
    for (const auto kind : kAllFaultKinds) {
        names += std::string(faultName(kind)) + ", ";
    }
    return names + "all";
}

// The faults named on the command line: a comma-separated list of kinds, or "all".
FaultSet parseFaults(const std::string& list) {
    FaultSet faults;
    std::stringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        if (item.empty()) {
            continue;
        }
        if (item == "all") {
            faults = FaultSet::all();
            continue;
        }
        bool known = false;
        for (const auto kind : kAllFaultKinds) {
            if (faultName(kind) == item) {
                faults.Add(kind);
                known = true;
            }
        }
        if (!known) {
            throw CLI::ValidationError("--faults",
                                       "unknown fault kind '" + item + "' (" + faultNames() + ")");
        }
    }
    return faults;
}

// The command line is UTF-8; the room's pages and the settings file are Windows-1252.
std::string ansiNickname(const std::string& typed) {
    const AnsiConversion nick = utf8ToAnsi(typed);
    if (!nick.Ok) {
        throw CLI::ValidationError("--nick", "the nickname cannot be used: " + nick.Problem);
    }
    return nick.Text;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Runs Dorvane's table monitors on the simulated poker room, with a scripted "
                 "user, and prints a JSON summary line."};
    SimRunOptions options;
    std::string faults;
    std::string dataFolder;
    bool log = false;
    std::string rssLog;
    app.add_option("--tables", options.Tables, "Mansion tables (default 2)")
        ->check(CLI::Range(1, 64));
    app.add_option("--hands", options.HandsPerTable, "hands per table before the exit (default 20)")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--seed", options.Seed, "seed of the room (default 1)");
    app.add_option("--speed", options.Speed, "time runs X times faster than real (default 1)")
        ->check(finiteRange(0.01, 1000.0));
    app.add_option("--data", dataFolder,
                   "folder of the settings file (default: a fresh temporary one with the "
                   "nickname stored)");
    app.add_option("--nick", options.Nick, "the user's nickname, UTF-8 (default hero)");
    app.add_option("--faults", faults, "faults to inject, comma-separated: " + faultNames());
    app.add_option("--slow-user", options.SlowUserFraction,
                   "share of alerted hands the scripted user takes 5 to 15 s to play (default 0)")
        ->check(CLI::Range(0.0, 1.0));
    app.add_flag("--log", log, "one JSON line per event");
    app.add_option("--rss-log", rssLog,
                   "file for the resident set sampled once a second: seconds and MB per line, then "
                   "(with glibc) the heap's MB in use, free and separately mapped");
    CLI11_PARSE(app, argc, argv);

    try {
        options.Faults = parseFaults(faults);
        options.Nick = ansiNickname(options.Nick);
    } catch (const CLI::Error& error) {
        return app.exit(error);
    }
    if (!dataFolder.empty()) {
        options.DataFolder = dataFolder;
    }
    if (log) {
        options.Log = [](const nlohmann::json& event) { std::cout << event.dump() << '\n'; };
    }
    std::ofstream rssFile;
    if (!rssLog.empty()) {
        rssFile.open(rssLog);
        if (!rssFile) {
            std::cerr << "dorvane-sim: cannot write " << rssLog << '\n';
            return 1;
        }
        options.ResidentSample = [&rssFile](double seconds, double mb) {
            rssFile << seconds << ' ' << mb;
            writeHeapFigures(rssFile);
            rssFile << std::endl;
        };
    }
    try {
        std::cout << runSimulation(options).dump() << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "dorvane-sim: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
