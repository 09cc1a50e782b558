// The desktop programs' command line, parsed once for both: dorvane (Linux, always on the
// simulated room) and dorvane.exe (Windows, the real desktop unless --simulated).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

enum class ProgramKind {
    LinuxDesktop,   // dorvane: the simulated room always; --no-client walks the install path
    WindowsDesktop, // dorvane.exe: the room's options need --simulated
};

struct ProgramOptions {
    std::optional<std::filesystem::path> DataFolder; // --data DIR
    // The simulated room beside the program (always so on Linux).
    bool Simulated = false;
    double Speed = 1.0;     // the simulated room's pace
    std::uint64_t Seed = 0; // 0: a fresh seed every start
    int Tables = 3;         // Mansion tables of the simulated room
    bool NoClient = false;  // the client is not installed yet (Linux)
    bool Script = false;    // a scripted user plays and exits
    int Hands = 10;         // with --script: hands per table
    std::optional<std::filesystem::path> ScreenshotFolder;
};

struct UsageError {
    std::string Message; // the usage text, with what was wrong
    bool Help = false;   // --help: the usage was asked for, not an error
};

// The options, or the usage text for a bad command line (the program shows it and exits
// with code 2). --help gives the usage text with an empty error (exit code 0).
std::variant<ProgramOptions, UsageError> parseProgramOptions(ProgramKind kind, int argc,
                                                             const char* const* argv);

// The exit code for a usage text: 0 when it was asked for, 2 for a bad command line.
inline int usageExitCode(const UsageError& usage) {
    return usage.Help ? 0 : 2;
}
