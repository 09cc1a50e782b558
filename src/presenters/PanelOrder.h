// The main window's panels in an order that stays from run to run: the order the user last
// left them in, else the automated room's cash tables, then its tournaments, each by number;
// the watch-only room's tables always apart after them; and the table's kind beside a title
// that is only a number.
#pragma once

#include "platform/WindowHandle.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class IniFile;

enum class TableKind { Cash, Tournament, WatchOnly };

// From the panel's title ("Table 938344", "Tournament 5123", "none" for the watch-only room's
// tables, which carry no number) and the table window's title.
TableKind kindOfTable(std::string_view panelTitle, std::string_view windowTitle);

// "cash", "tournament", "watch only".
std::string_view tableKindLabel(TableKind kind);
// What a panel shows beside its title: the kind, unless the title says it already
// ("Tournament 5123"); empty then.
std::string_view kindBesideTitle(TableKind kind, std::string_view panelTitle);

struct PanelKey {
    TableKind Kind = TableKind::Cash;
    std::string Title;
};

// True when a goes before b: by kind (cash, tournament, watch-only), then by title with its
// number compared as a number ("Table 99" before "Table 100").
bool panelGoesBefore(const PanelKey& a, const PanelKey& b);

// Where a new panel goes among those shown (which are in order): after every panel that
// goes before it or ties with it, so panels of one title keep the order they came in.
std::size_t panelInsertIndex(std::span<const PanelKey> shown, const PanelKey& incoming);

// ---- The user's own order ----
// Panels are known by their titles (the table id); the user's order is the list of titles
// top to bottom, kept with the tables that are not open now, so that tables that come and go
// keep their places relative to each other. Panels move only within their group (the
// automated room's tables, the watch-only room's), which stay apart.

// Where a new panel goes among those shown when the user has an order: a remembered title
// goes after the shown panels remembered before it (with none, before the first remembered
// panel of its group); a title not remembered goes where panelInsertIndex puts it among its
// group. An empty order is panelInsertIndex.
std::size_t panelInsertIndex(std::span<const PanelKey> shown, const PanelKey& incoming,
                             std::span<const std::string> remembered);

// Where the panel at `index` goes when moved one place up (step -1) or down (+1): the
// neighbour's place within its group; `index` itself at the group's edge or out of range.
std::size_t panelMoveTarget(std::span<const PanelKey> shown, std::size_t index, int step);

// The panels' places in the default order: the i-th entry is the index in `shown` of the
// panel that goes i-th (a stable sort, so panels of one title keep their order).
std::vector<std::size_t> defaultPanelOrder(std::span<const PanelKey> shown);

// The order to remember once the user has placed the panels as shown: their titles, with
// each remembered title not shown put back after the title it followed (first when it was
// first). Past kMaxRememberedPanels, titles not shown are dropped, the last first.
inline constexpr std::size_t kMaxRememberedPanels = 100;
std::vector<std::string> panelOrderToRemember(std::span<const PanelKey> shown,
                                              std::span<const std::string> remembered);

// The settings file's text of an order, titles joined by '|' (titles holding one, or a line
// break, are left out and go to their default place); and back, blank entries dropped.
std::string formatPanelOrder(std::span<const std::string> titles);
std::vector<std::string> parsePanelOrder(std::string_view stored);

inline constexpr std::string_view kPanelOrderSection = "Program";
inline constexpr std::string_view kPanelOrderKey = "PanelOrder";

// The user's order as both front ends keep it: read from [Program] PanelOrder of the settings
// file once it is given, written back (as every settings write, by replacing the file at
// once) after each move. Without a file the order lasts for the run.
class PanelArrangement {
public:
    void rememberIn(IniFile& settingsFile);

    const std::vector<std::string>& remembered() const { return m_remembered; }
    std::size_t insertIndex(std::span<const PanelKey> shown, const PanelKey& incoming) const {
        return panelInsertIndex(shown, incoming, m_remembered);
    }
    // After the user placed the panels as now shown. The message to show when the file
    // refused the write (the order still holds for this run), empty once written.
    std::string Placed(std::span<const PanelKey> shown);
    // Back to the default order: the stored order is emptied.
    std::string restoreDefault();

private:
    std::string store();

    IniFile* m_file = nullptr;
    std::vector<std::string> m_remembered;
};
