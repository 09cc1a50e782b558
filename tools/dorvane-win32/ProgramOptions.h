// dorvane.exe's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

struct Win32ProgramOptions {
    std::optional<std::filesystem::path> DataFolder; // --data DIR
    bool Simulated = false; // the simulated room beside the program, with real client windows
    double Speed = 1.0;     // the simulated room's pace
    std::uint64_t Seed = 0; // 0: a fresh seed every start
    int Tables = 3;         // Mansion tables of the simulated room
    bool Script = false;    // a scripted user plays and exits
    int Hands = 10;         // with --script: hands per table
    std::optional<std::filesystem::path> ScreenshotFolder;
};

struct Win32UsageError {
    std::string Message; // the usage text, with what was wrong
    bool Help = false;   // --help: the usage was asked for, not an error
};

// The options, or the usage text for a bad command line (the program shows it and exits
// with code 2).
std::variant<Win32ProgramOptions, Win32UsageError>
ParseWin32ProgramOptions(int argc, const char* const* argv);
