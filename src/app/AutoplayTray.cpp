#include "app/AutoplayTray.h"

#include <algorithm>

std::string autoplayTrayToolTip(int automatedTables, int openTables, bool paused) {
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

void AutoplayTray::PauseAll(const std::vector<AutoplaySwitch>& switches) {
    for (const AutoplaySwitch& table : switches) {
        if (table.On) {
            table.Press();
            m_paused.push_back(table.Id);
        }
    }
}

void AutoplayTray::resume(const std::vector<AutoplaySwitch>& switches) {
    for (const AutoplaySwitch& table : switches) {
        // A table gone meanwhile is not among the switches; one the user switched on again
        // is left as it is.
        if (!table.On && std::find(m_paused.begin(), m_paused.end(), table.Id) != m_paused.end()) {
            table.Press();
        }
    }
    m_paused.clear();
}

bool AutoplayTray::PauseOrResume(const std::vector<AutoplaySwitch>& switches) {
    if (Paused()) {
        resume(switches);
        return false;
    }
    PauseAll(switches);
    return true;
}

std::string tablesWaitingText(int waitingTables) {
    if (waitingTables <= 0) {
        return {};
    }
    return ", " + std::to_string(waitingTables) + (waitingTables == 1 ? " table" : " tables") +
           " waiting for you";
}

std::string tablesWaitingNotice(int waitingTables) {
    return "Take over! " + std::to_string(waitingTables) +
           (waitingTables == 1 ? " table is" : " tables are") + " waiting for you";
}

AutoplayTrayState AutoplayTray::State(const std::vector<AutoplaySwitch>& switches,
                                      int waitingTables) const {
    const auto automated =
        std::count_if(switches.begin(), switches.end(), [](const auto& table) { return table.On; });
    AutoplayTrayState state;
    state.ToolTip = autoplayTrayToolTip(static_cast<int>(automated),
                                        static_cast<int>(switches.size()), Paused()) +
                    tablesWaitingText(waitingTables);
    state.CanPause = automated > 0;
    state.CanResume = Paused();
    return state;
}
