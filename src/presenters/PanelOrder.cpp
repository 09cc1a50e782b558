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

namespace {

// A title as its words before the number, the number and what follows it, so that numbers
// compare as numbers ("Table 99" before "Table 100").
struct TitleParts {
    std::string_view Words;
    std::string_view Number; // leading zeros dropped
    std::string_view Rest;
};

TitleParts partsOf(std::string_view title) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto digits = std::find_if(title.begin(), title.end(), isDigit);
    const auto end = std::find_if_not(digits, title.end(), isDigit);
    auto significant = std::find_if(digits, end, [](char c) { return c != '0'; });
    const auto at = [&](auto it) { return static_cast<std::size_t>(it - title.begin()); };
    return {title.substr(0, at(digits)), title.substr(at(significant), at(end) - at(significant)),
            title.substr(at(end))};
}

} // namespace

bool PanelGoesBefore(const PanelKey& a, const PanelKey& b) {
    const TitleParts x = partsOf(a.Title);
    const TitleParts y = partsOf(b.Title);
    return std::forward_as_tuple(a.Kind, x.Words, x.Number.size(), x.Number, x.Rest) <
           std::forward_as_tuple(b.Kind, y.Words, y.Number.size(), y.Number, y.Rest);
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
