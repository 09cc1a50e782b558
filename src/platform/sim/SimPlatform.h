// The three ports a run over the simulated room needs, built together over one room.
#pragma once

#include "platform/sim/SimBrowserDocuments.h"
#include "platform/sim/SimShell.h"
#include "platform/sim/SimWindowSystem.h"

struct SimPlatform {
    explicit SimPlatform(PokerRoom& room) : Windows(room), Browser(room), Shell(room) {}

    SimWindowSystem Windows;
    SimBrowserDocuments Browser;
    SimShell Shell;
};
