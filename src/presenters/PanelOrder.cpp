#include "presenters/PanelOrder.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr std::string_view kTournament = "Tournament ";

bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

} // namespace

TableKind KindOfTable(std::string_view panelTitle, std::string_view windowTitle) {
    if (panelTitle == "none") {
        return TableKind::WatchOnly;
    }
    return startsWith(panelTitle, kTournament) || startsWith(windowTitle, kTournament)
               ? TableKind::Tournament
               : TableKind::Cash;
}

std::string_view KindBesideTitle(TableKind kind, std::string_view panelTitle) {
    if (kind == TableKind::Tournament && startsWith(panelTitle, kTournament)) {
        return {};
    }
    return TableKindLabel(kind);
}

std::string_view TableKindLabel(TableKind kind) {
    switch (kind) {
    case TableKind::Cash:
        return "cash";
    case TableKind::Tournament:
        return "tournament";
    case TableKind::WatchOnly:
        return "watch only";
    }
    return {};
}

bool PanelGoesBefore(const PanelKey& a, const PanelKey& b) {
    return std::forward_as_tuple(a.Kind, a.Title.size(), a.Title) <
           std::forward_as_tuple(b.Kind, b.Title.size(), b.Title);
}

std::size_t PanelInsertIndex(std::span<const PanelKey> shown, const PanelKey& incoming) {
    std::size_t index = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!PanelGoesBefore(incoming, shown[i])) {
            index = i + 1;
        }
    }
    return index;
}
