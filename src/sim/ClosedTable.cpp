#include "sim/ClosedTable.h"

#include "sim/TableWindows.h"

ClosedTable::ClosedTable(const SimTable& closed)
    : m_view(closed.View()), m_setup(closed.Setup()), m_cutControls(closed.CutControls()) {
    m_view.Seats.clear();
    m_view.Seats.shrink_to_fit();
}

std::optional<ClickTarget> ClosedTable::Classify(WindowHandle window) const {
    if (m_setup.Site != TableSite::Mansion) {
        return std::nullopt;
    }
    for (const TableControl& control : m_cutControls) {
        if (control.Handle == window) {
            ClickTarget target;
            target.TableId = m_view.Id;
            target.TableName = m_setup.TableName;
            target.ControlText = ControlText(control.Kind);
            if (control.Kind != ControlKind::PreAction) {
                target.Kind = control.Kind;
            }
            target.AfterClose = true;
            return target;
        }
    }
    return std::nullopt;
}
