// The dorvane-replay command: reads its options and snapshot files and runs them through one
// replayed table in the order given.
#include "ReplayCommand.h"

#include "ReplaySession.h"

#include "common/AnsiText.h"
#include "platform/SystemBackend.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char* kProgram = "dorvane-replay";

// The whole file as raw bytes; none when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    // A missing path is not an error here: the test gives false and the open below fails instead.
    // A directory needs its own test because some standard libraries open one as a stream without
    // complaint.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream content;
    // An empty file sets the fail state on content, which is not tested, so it comes back as an
    // empty text and not as none.
    content << file.rdbuf();
    if (file.bad()) {
        return std::nullopt;
    }
    return content.str();
}

} // namespace

int runReplayCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Runs the Mansion chat parser and hand tracking over recorded chat pages of "
                 "one table and prints, per page, what a table monitor would know and decide: "
                 "one JSON object per line.",
                 kProgram};
    // Paths begin with '/' on Unix; they are never Windows-style options.
    app.allow_windows_style_options(false);
    ReplayOptions options;
    // Stays without a value unless --settings is given, which is how the steps below tell "use the
    // defaults" from "read this file".
    std::optional<std::string> settingsFile;
    std::vector<std::string> snapshots;
    app.add_option("--nick", options.NickName,
                   "The user's nickname at the room, UTF-8 (default: none)");
    app.add_option("--appdata", options.AppDataFolder,
                   "The common application-data folder the room's pictures lie under")
        ->default_str(std::string(kReplayDefaultAppDataFolder));
    app.add_option("--settings", settingsFile,
                   "A settings file whose [Settings] section gives the play settings "
                   "(default: the settings dialog's defaults)");
    app.add_option("SNAPSHOT", snapshots,
                   "Chat page files (body HTML) of successive passes, in order");

    // The help request is itself a kind of CLI::ParseError, so it must be caught first; in the
    // other order --help would print to err and end with code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return kReplayOk;
    } catch (const CLI::ParseError& error) {
        err << kProgram << ": " << error.what() << "\n" << app.help();
        return kReplayUsageOrInputError;
    }
    if (snapshots.empty()) {
        err << app.help();
        return kReplayUsageOrInputError;
    }
    // The command line is UTF-8; the pages and the stored nickname are Windows-1252.
    const AnsiConversion nick = utf8ToAnsi(options.NickName);
    if (!nick.Ok) {
        err << kProgram << ": --nick: the nickname cannot be used: " << nick.Problem << "\n";
        return kReplayUsageOrInputError;
    }
    // Up to this line NickName holds the UTF-8 typed on the command line; from here on it is
    // Windows-1252, as ReplayOptions and the session expect it.
    options.NickName = nick.Text;

    // One format serves both the number texts of the settings file and the session's table, so it
    // must be set before either is used.
    options.Format = NumberFormat{systemDecimalSeparator()};
    try {
        std::optional<std::filesystem::path> settingsPath;
        if (settingsFile) {
            // The text read is thrown away. This is only a test, so that an unreadable path ends
            // the run with its own message before the settings loader gets it.
            if (!readWholeFile(*settingsFile)) {
                err << kProgram << ": cannot read settings file " << *settingsFile << "\n";
                return kReplayUsageOrInputError;
            }
            settingsPath = *settingsFile;
        }
        replacePlaySettings(replayPlaySettings(settingsPath, options.Format));
    } catch (const std::invalid_argument& error) {
        err << kProgram << ": settings file " << settingsFile.value_or("") << ": " << error.what()
            << "\n";
        return kReplayUsageOrInputError;
    }

    // One session serves all the pages, so what the table learnt from one page is still there for
    // the next, and the order of the arguments matters.
    ReplaySession session(options);
    int exitCode = kReplayOk;
    for (const std::string& snapshot : snapshots) {
        const auto page = readWholeFile(snapshot);
        if (!page) {
            // Skipped, not fatal: the other passes still show what the monitor would do.
            err << kProgram << ": cannot read snapshot file " << snapshot << "\n";
            // A later good page does not reset the code. With three snapshots of which the second
            // is unreadable, out gets two lines and the exit code is 2, so output lines cannot be
            // matched to arguments by position.
            exitCode = kReplayUsageOrInputError;
            continue;
        }
        const ReplayState state = session.processPage(*page);
        // The indent of -1 keeps the object on one line. The strings can hold Windows-1252 bytes
        // that are not valid UTF-8, such as a lone 0xE9; the replace handler writes U+FFFD for
        // them where the default one would throw.
        out << replayStateToJson(state).dump(-1, ' ', false,
                                             nlohmann::ordered_json::error_handler_t::replace)
            << "\n";
        out.flush();
    }
    return exitCode;
}
