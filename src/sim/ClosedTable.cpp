/*
 * Copies out of a closing table what must outlive it, and recognises late clicks on the buttons
 * its last turn left behind.
 */
#include "sim/ClosedTable.h"

#include "sim/TableWindows.h"

ClosedTable::ClosedTable(const SimTable& closed)
    : m_view(closed.view()), m_setup(closed.Setup()), m_cutControls(closed.cutControls()) {
    m_view.seats.clear();
    // Clearing alone would keep the seats' memory allocated.
    m_view.seats.shrink_to_fit();
}

std::optional<ClickTarget> ClosedTable::classify(WindowHandle window) const {
    if (m_setup.Site != TableSite::Mansion) {
        return std::nullopt;
    }
    for (const TableControl& control : m_cutControls) {
        if (control.Handle == window) {
            ClickTarget target;
            target.TableId = m_view.Id;
            target.TableName = m_setup.TableName;
            target.ControlText = ControlText(control.Kind);
            // A pre-action leaves Kind at the target's default, though its text is set.
            if (control.Kind != ControlKind::PreAction) {
                target.Kind = control.Kind;
            }
            target.AfterClose = true;
            return target;
        }
    }
    return std::nullopt;
}
