// The dorvane-replay command line: options, reading the snapshot files, one JSON line per
// snapshot, exit codes.
#pragma once

#include <iosfwd>

// Exit codes.
inline constexpr int kReplayOk = 0;
// No snapshot given, a bad option or nickname, an unreadable snapshot or settings file.
inline constexpr int kReplayUsageOrInputError = 2;

// dorvane-replay [--nick NAME] [--appdata FOLDER] [--settings FILE] SNAPSHOT...
// NAME is UTF-8 and must fit the Windows-1252 code page of the pages (else exit code 2).
// A snapshot that cannot be read is named on err and skipped; the later ones still run (a
// pass with an unread page would be no pass of the monitor), and the exit code is 2.
int runReplayCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
