#include "presenters/PanelOrder.h"

#include <algorithm>
#include <tuple>

TableKind KindOfTable(std::string_view panelTitle, std::string_view windowTitle) {
    if (panelTitle == "none") {
        return TableKind::WatchOnly;
    }
    constexpr std::string_view kTournament = "Tournament ";
    return windowTitle.substr(0, kTournament.size()) == kTournament ? TableKind::Tournament
                                                                    : TableKind::Cash;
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
