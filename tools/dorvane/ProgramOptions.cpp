/*
 * Turns the command line into either a filled ProgramOptions or a UsageError with the help text.
 * CLI11 writes numbers and flags straight into the struct, while the two folders pass through
 * local strings and are copied over only when they are not empty. Parse errors, the ones thrown
 * here included, end as a returned value.
 */
#include "ProgramOptions.h"

#include <CLI/CLI.hpp>

#include <sstream>

std::variant<ProgramOptions, UsageError> ParseProgramOptions(int argc, const char* const* argv) {
    CLI::App app{"Dorvane: checks or folds the starting hands you would not play, on the "
                 "simulated poker room's tables.",
                 "dorvane"};
    ProgramOptions options;
    std::string dataFolder;
    std::string screenshots;
    app.add_option("--data", dataFolder,
                   "folder of the settings file (default: data beside the program, else the "
                   "user's configuration folder)");
    app.add_option("--speed", options.Speed, "the room's time runs X times faster (default 1)")
        ->check(CLI::Range(0.1, 100.0));
    app.add_option("--seed", options.Seed, "seed of the simulated room (default: random)");
    app.add_option("--tables", options.Tables, "Mansion tables (default 3)")
        ->check(CLI::Range(1, 24));
    app.add_flag("--no-client", options.NoClient,
                 "start with the poker client not installed (walk the install path)");
    auto* script = app.add_flag("--script", options.Script,
                                "a scripted user plays; after --hands N per table, File/Exit "
                                "and a JSON summary");
    // Because of needs, --hands 50 without --script is a parse error rather than a number nobody
    // reads.
    app.add_option("--hands", options.Hands, "hands per table with --script (default 10)")
        ->check(CLI::Range(1, 100000))
        ->needs(script);
    app.add_option("--screenshots", screenshots, "write a PNG of every window into DIR and exit");
    // Plain arguments (a file handed over by the desktop, say) are accepted and ignored, as
    // the running instance ignores the command line a second start hands it.
    app.allow_extras();
    try {
        app.parse(argc, argv);
        // With extras allowed, CLI11 no longer rejects a mistyped option itself: "--tabels" would
        // pass unnoticed as "notes.txt" does. The leading dash tells them apart, and the throw
        // lands in the ParseError handler below.
        for (const std::string& extra : app.remaining()) {
            if (extra.starts_with("-")) {
                throw CLI::ExtrasError({extra});
            }
        }
    } catch (const CLI::CallForHelp&) {
        // CallForHelp also derives from ParseError, so its handler has to come first, or --help
        // would be reported as an error.
        return UsageError{app.help(), true};
    } catch (const CLI::ParseError& error) {
        return UsageError{error.what() + std::string("\n") + app.help()};
    }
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
