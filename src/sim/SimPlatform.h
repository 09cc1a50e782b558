// The three ports a run over the simulated room needs, built together over one room.
#pragma once

#include "sim/SimBrowserDocuments.h"
#include "sim/SimShell.h"
#include "sim/SimWindowSystem.h"

struct SimPlatform {
    explicit SimPlatform(PokerRoom& room) : Windows(room), Browser(room), Shell(room) {}

    SimWindowSystem Windows;
    SimBrowserDocuments Browser;
    SimShell Shell;
};
