// The desktop program's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

struct ProgramOptions {
    std::optional<std::filesystem::path> DataFolder; // --data DIR
    double Speed = 1.0;                              // the simulated room's pace
    std::uint64_t Seed = 0;                          // 0: a fresh seed every start
    int Tables = 3;                                  // Mansion tables of the simulated room
    bool NoClient = false;                           // the client is not installed yet
    bool Script = false;                             // a scripted user plays and exits
    int Hands = 10;                                  // with --script: hands per table
    std::optional<std::filesystem::path> ScreenshotFolder;
};

struct UsageError {
    std::string Message; // the usage text, with what was wrong
    bool Help = false;   // --help: the usage was asked for, not an error
};

// The options, or the usage text for a bad command line (the program prints it and exits
// with code 2). --help gives the usage text with an empty error.
std::variant<ProgramOptions, UsageError> ParseProgramOptions(int argc, const char* const* argv);
