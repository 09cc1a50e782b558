#include "app/AutoplayTray.h"

std::string AutoplayTrayToolTip(int automatedTables, int openTables, bool paused) {
    const std::string tables =
        std::to_string(openTables) + (openTables == 1 ? " table" : " tables");
    if (openTables == 0) {
        return "Dorvane: no table open";
    }
    if (paused) {
        return "Dorvane: autoplay paused (" + tables + ")";
    }
    return "Dorvane: " + std::to_string(automatedTables) + " of " + tables + " automated";
}
