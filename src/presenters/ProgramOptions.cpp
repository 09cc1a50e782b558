/*
 * Turns the arguments into a ProgramOptions or a usage text, by one set of rules for both
 * programs. shapeOf gives what differs for the ProgramKind, and the options are added to a CLI11
 * parser by that shape. Leftover arguments, the room that is always there and the pair of options
 * that exclude each other are settled after the parse. A refused command line comes back as a
 * UsageError, not as an exception.
 */
#include "presenters/ProgramOptions.h"

#include "presenters/FiniteRange.h"

#include <CLI/CLI.hpp>

namespace {

// What differs between the two programs' command lines.
struct CommandLineShape {
    const char* Description;
    const char* DataFolderHelp;
    int MaxTables;
    bool RoomNeedsSimulated; // --simulated, and the room's options need it
    bool OffersNoClient;
};

CommandLineShape shapeOf(ProgramKind kind) {
    if (kind == ProgramKind::WindowsDesktop) {
        return {"Dorvane: checks or folds the starting hands you would not play.",
                "folder of the settings file (default: data beside the program, else the "
                "user's application data folder)",
                16, true, false};
    }
    return {"Dorvane: checks or folds the starting hands you would not play, on the "
            "simulated poker room's tables.",
            "folder of the settings file (default: data beside the program, else the user's "
            "configuration folder)",
            24, false, true};
}

} // namespace

std::variant<ProgramOptions, UsageError> parseProgramOptions(ProgramKind kind, int argc,
                                                             const char* const* argv) {
    const CommandLineShape shape = shapeOf(kind);
    CLI::App app{shape.Description, "dorvane"};
    ProgramOptions options;
    std::string dataFolder;
    std::string screenshots;
    app.add_option("--data", dataFolder, shape.DataFolderHelp);
    CLI::Option* simulated = nullptr;
    if (shape.RoomNeedsSimulated) {
        simulated = app.add_flag("--simulated", options.Simulated,
                                 "start the simulated poker room beside the program");
    }
    // The room's options, which need --simulated where the room is not always there.
    const auto roomOption = [simulated](CLI::Option* option) {
        // needs() makes the parser refuse the option unless --simulated is given too. Where
        // --simulated was not added the pointer is null, and the option goes back unchanged for
        // further calls.
        return simulated != nullptr ? option->needs(simulated) : option;
    };
    roomOption(
        app.add_option("--speed", options.Speed, "the room's time runs X times faster (default 1)")
            ->check(finiteRange(0.1, 100.0)));
    // --seed 0 is the same as no seed, since runSeed draws one for 0.
    roomOption(
        app.add_option("--seed", options.Seed, "seed of the simulated room (default: random)"));
    roomOption(app.add_option("--tables", options.Tables, "Mansion tables (default 3)")
                   ->check(CLI::Range(1, shape.MaxTables)));
    if (shape.OffersNoClient) {
        app.add_flag("--no-client", options.NoClient,
                     "start with the poker client not installed (walk the install path)");
    }
    auto* script = roomOption(app.add_flag("--script", options.Script,
                                           "a scripted user plays; after --hands N per table, "
                                           "File/Exit and a JSON summary"));
    // The needs form a chain: on Windows --hands asks for --script, which asks for --simulated.
    app.add_option("--hands", options.Hands, "hands per table with --script (default 10)")
        ->check(CLI::Range(1, 100000))
        ->needs(script);
    roomOption(app.add_option("--screenshots", screenshots,
                              "write a PNG of every window into DIR and exit"));
    // Plain arguments (a file handed over by the desktop, say) are accepted and ignored, as
    // the running instance ignores the command line a second start hands it.
    app.allow_extras();
    try {
        app.parse(argc, argv);
        // With extras allowed, the parser no longer refuses a mistyped option: --tabels 5 leaves
        // both words over, and the first is refused here for its dash, while a plain hands.txt
        // passes. Thrown inside the try, the error gets the usage text like the others.
        for (const std::string& extra : app.remaining()) {
            if (extra.starts_with("-")) {
                throw CLI::ExtrasError({extra});
            }
        }
    } catch (const CLI::CallForHelp&) {
        // Caught before ParseError, its base class, or --help would come back as a bad command
        // line with exit code 2.
        return UsageError{app.help(), true};
    } catch (const CLI::ParseError& error) {
        return UsageError{error.what() + std::string("\n") + app.help()};
    }
    if (!shape.RoomNeedsSimulated) {
        options.Simulated = true;
    }
    // An option not given leaves its string empty and the optional unset, which is what
    // RunDataFolder tests.
    if (!dataFolder.empty()) {
        options.DataFolder = dataFolder;
    }
    if (!screenshots.empty()) {
        options.ScreenshotFolder = screenshots;
    }
    if (options.Script && options.ScreenshotFolder) {
        return UsageError{"--script and --screenshots cannot be combined\n" + app.help()};
    }
    return options;
}
