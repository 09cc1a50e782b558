// dorvane-replay: replays recorded Mansion chat pages through a table monitor's parser and
// hand tracking, for maintaining the site adapter against real pages.
#include "ReplayCommand.h"

#include <iostream>

int main(int argc, char** argv) {
    return runReplayCommand(argc, argv, std::cout, std::cerr);
}
