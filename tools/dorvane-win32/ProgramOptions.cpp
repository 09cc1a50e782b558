/*
 * Turns the command line into a filled options struct or a usage text, and reports bad input
 * through the returned variant. CLI11 checks ranges and dependencies while it parses: --hands
 * needs --script, which in turn needs --simulated. What it cannot express here, stray options and
 * the clash of two modes, is tested by hand afterwards.
 */
#include "ProgramOptions.h"

#include <CLI/CLI.hpp>

// The parser keeps references to these locals and writes into them during parse, so an option that
// is not given leaves the struct's default standing. The two folders go through strings first.
std::variant<Win32ProgramOptions, Win32UsageError>
ParseWin32ProgramOptions(int argc, const char* const* argv) {
    CLI::App app{"Dorvane: checks or folds the starting hands you would not play.", "dorvane"};
    Win32ProgramOptions options;
    std::string dataFolder;
    std::string screenshots;
    app.add_option("--data", dataFolder,
                   "folder of the settings file (default: data beside the program, else the "
                   "user's application data folder)");
    auto* simulated = app.add_flag("--simulated", options.Simulated,
                                   "start the simulated poker room beside the program");
    app.add_option("--speed", options.Speed, "the room's time runs X times faster (default 1)")
        ->check(CLI::Range(0.1, 100.0))
        ->needs(simulated);
    app.add_option("--seed", options.Seed, "seed of the simulated room (default: random)")
        ->needs(simulated);
    app.add_option("--tables", options.Tables, "Mansion tables (default 3)")
        ->check(CLI::Range(1, 16))
        ->needs(simulated);
    auto* script = app.add_flag("--script", options.Script,
                                "a scripted user plays; after --hands N per table, File/Exit "
                                "and a JSON summary")
                       ->needs(simulated);
    app.add_option("--hands", options.Hands, "hands per table with --script (default 10)")
        ->check(CLI::Range(1, 100000))
        ->needs(script);
    app.add_option("--screenshots", screenshots, "write a PNG of every window into DIR and exit")
        ->needs(simulated);
    // Plain arguments (a file handed over by the desktop, say) are accepted and ignored, as
    // the running instance ignores the command line a second start hands it.
    app.allow_extras();
    try {
        app.parse(argc, argv);
        // Allowing extras lets misspelt options through as well, so those with a leading dash are
        // refused here: "--sped" ends in the usage text, "notes.txt" is ignored. The throw lands
        // in the ParseError handler below.
        for (const std::string& extra : app.remaining()) {
            if (extra.starts_with("-")) {
                throw CLI::ExtrasError({extra});
            }
        }
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its handler has to stand first, or --help would
        // be reported as an error.
        return Win32UsageError{app.help(), true};
    } catch (const CLI::ParseError& error) {
        return Win32UsageError{error.what() + std::string("\n") + app.help()};
    }
    // An empty string counts as not given and leaves the optional unset.
    if (!dataFolder.empty()) {
        options.DataFolder = dataFolder;
    }
    if (!screenshots.empty()) {
        options.ScreenshotFolder = screenshots;
    }
    if (options.Script && options.ScreenshotFolder) {
        return Win32UsageError{"--script and --screenshots cannot be combined\n" + app.help()};
    }
    return options;
}
