// The main window's panels in an order that stays from run to run: the automated room's
// cash tables, then its tournaments, each by number, and the watch-only room's tables apart
// after them; and the table's kind beside a title that is only a number.
#pragma once

#include "platform/WindowHandle.h"

#include <span>
#include <string>
#include <string_view>

enum class TableKind { Cash, Tournament, WatchOnly };

// From the panel's title ("Table 938344", "Tournament 5123", "none" for the watch-only room's
// tables, which carry no number) and the table window's title.
TableKind KindOfTable(std::string_view panelTitle, std::string_view windowTitle);

// "cash", "tournament", "watch only".
std::string_view TableKindLabel(TableKind kind);
// What a panel shows beside its title: the kind, unless the title says it already
// ("Tournament 5123"); empty then.
std::string_view KindBesideTitle(TableKind kind, std::string_view panelTitle);

struct PanelKey {
    TableKind Kind = TableKind::Cash;
    std::string Title;
};

// True when a goes before b: by kind (cash, tournament, watch-only), then by title with its
// number compared as a number ("Table 99" before "Table 100").
bool PanelGoesBefore(const PanelKey& a, const PanelKey& b);

// Where a new panel goes among those shown (which are in order): after every panel that
// goes before it or ties with it, so panels of one title keep the order they came in.
std::size_t PanelInsertIndex(std::span<const PanelKey> shown, const PanelKey& incoming);
