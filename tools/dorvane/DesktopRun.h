// One run of the desktop program on the simulated desktop: the room with its table windows,
// Dorvane's windows over it, and the event loop; with --script or --screenshots an
// unattended driver plays the user's part.
#pragma once

#include "presenters/ProgramOptions.h"

class SingleInstanceGuard;

// The program's exit code. guard: answers later starts by bringing this one forward (none
// for the unattended runs).
int runDesktop(const ProgramOptions& options, SingleInstanceGuard* guard);
