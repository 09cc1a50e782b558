// What the room keeps of a table once it is closed: its last snapshot and the buttons of a
// turn the close cut short. A long run closes hundreds of tables, so the live table (its
// random streams, hand, page and timers) goes and only this small record stays.
#pragma once

#include "sim/Referee.h"
#include "sim/SimTable.h"

#include <optional>
#include <vector>

class ClosedTable {
public:
    // Taken from a table that has just closed. Its seats are dropped from the view: no window
    // shows a closed table.
    explicit ClosedTable(const SimTable& closed);

    int Id() const { return m_view.Id; }
    const TableSetup& Setup() const { return m_setup; }
    const TableView& view() const { return m_view; }

    // A late click on a button of the turn the close cut short still counts as this table's
    // (the referee judges which button it was); nullopt for any other window.
    std::optional<ClickTarget> classify(WindowHandle window) const;

private:
    TableView m_view;
    TableSetup m_setup;
    std::vector<TableControl> m_cutControls;
};
