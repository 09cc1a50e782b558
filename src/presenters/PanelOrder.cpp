#include "presenters/PanelOrder.h"

#include "common/IniFile.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace {

constexpr std::string_view kTournament = "Tournament ";

bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

} // namespace

TableKind kindOfTable(std::string_view panelTitle, std::string_view windowTitle) {
    if (panelTitle == "none") {
        return TableKind::WatchOnly;
    }
    return startsWith(panelTitle, kTournament) || startsWith(windowTitle, kTournament)
               ? TableKind::Tournament
               : TableKind::Cash;
}

std::string_view kindBesideTitle(TableKind kind, std::string_view panelTitle) {
    if (kind == TableKind::Tournament && startsWith(panelTitle, kTournament)) {
        return {};
    }
    return tableKindLabel(kind);
}

std::string_view tableKindLabel(TableKind kind) {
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

bool panelGoesBefore(const PanelKey& a, const PanelKey& b) {
    const TitleParts x = partsOf(a.Title);
    const TitleParts y = partsOf(b.Title);
    return std::forward_as_tuple(a.Kind, x.Words, x.Number.size(), x.Number, x.Rest) <
           std::forward_as_tuple(b.Kind, y.Words, y.Number.size(), y.Number, y.Rest);
}

std::size_t panelInsertIndex(std::span<const PanelKey> shown, const PanelKey& incoming) {
    std::size_t index = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!panelGoesBefore(incoming, shown[i])) {
            index = i + 1;
        }
    }
    return index;
}

namespace {

constexpr char kSeparator = '|';

// The automated room's tables (0) stand before the watch-only room's (1).
int groupOf(TableKind kind) {
    return kind == TableKind::WatchOnly ? 1 : 0;
}

struct GroupRange {
    std::size_t Begin = 0;
    std::size_t End = 0;
};

// The shown panels of the group, which stand together: those of the groups before it first.
GroupRange groupRange(std::span<const PanelKey> shown, int group) {
    const auto before = [&](int g) {
        return static_cast<std::size_t>(
            std::count_if(shown.begin(), shown.end(),
                          [&](const PanelKey& key) { return groupOf(key.Kind) < g; }));
    };
    return {before(group), before(group + 1)};
}

constexpr std::size_t kNotRemembered = static_cast<std::size_t>(-1);

std::size_t rankOf(std::span<const std::string> remembered, std::string_view title) {
    const auto found = std::find(remembered.begin(), remembered.end(), title);
    return found == remembered.end() ? kNotRemembered
                                     : static_cast<std::size_t>(found - remembered.begin());
}

bool storable(std::string_view title) {
    return !title.empty() && title.find_first_of("|\r\n") == std::string_view::npos;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::size_t panelInsertIndex(std::span<const PanelKey> shown, const PanelKey& incoming,
                             std::span<const std::string> remembered) {
    const GroupRange group = groupRange(shown, groupOf(incoming.Kind));
    const std::size_t rank = rankOf(remembered, incoming.Title);
    if (rank != kNotRemembered) {
        std::size_t afterLast = kNotRemembered;
        std::size_t firstRemembered = kNotRemembered;
        for (std::size_t i = group.Begin; i < group.End; ++i) {
            const std::size_t other = rankOf(remembered, shown[i].Title);
            if (other == kNotRemembered) {
                continue;
            }
            if (firstRemembered == kNotRemembered) {
                firstRemembered = i;
            }
            if (other <= rank) {
                afterLast = i + 1;
            }
        }
        if (afterLast != kNotRemembered) {
            return afterLast;
        }
        if (firstRemembered != kNotRemembered) {
            return firstRemembered;
        }
    }
    std::size_t index = group.Begin;
    for (std::size_t i = group.Begin; i < group.End; ++i) {
        if (!panelGoesBefore(incoming, shown[i])) {
            index = i + 1;
        }
    }
    return index;
}

std::size_t panelMoveTarget(std::span<const PanelKey> shown, std::size_t index, int step) {
    if (index >= shown.size() || (step != -1 && step != 1)) {
        return index;
    }
    const GroupRange group = groupRange(shown, groupOf(shown[index].Kind));
    if (step < 0) {
        return index > group.Begin ? index - 1 : index;
    }
    return index + 1 < group.End ? index + 1 : index;
}

std::vector<std::size_t> defaultPanelOrder(std::span<const PanelKey> shown) {
    std::vector<std::size_t> order(shown.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return panelGoesBefore(shown[a], shown[b]);
    });
    return order;
}

std::vector<std::string> panelOrderToRemember(std::span<const PanelKey> shown,
                                              std::span<const std::string> remembered) {
    std::vector<std::string> order;
    for (const PanelKey& key : shown) {
        if (storable(key.Title)) {
            order.push_back(key.Title);
        }
    }
    std::vector<bool> isShown(order.size(), true);
    // Each title not shown goes back after the one it followed, which by then is in place.
    for (std::size_t i = 0; i < remembered.size(); ++i) {
        const std::string& title = remembered[i];
        if (!storable(title) || std::find(order.begin(), order.end(), title) != order.end()) {
            continue;
        }
        std::size_t at = 0;
        if (i > 0) {
            const auto previous = std::find(order.begin(), order.end(), remembered[i - 1]);
            at = previous == order.end() ? order.size()
                                         : static_cast<std::size_t>(previous - order.begin()) + 1;
        }
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), title);
        isShown.insert(isShown.begin() + static_cast<std::ptrdiff_t>(at), false);
    }
    for (std::size_t i = order.size(); i-- > 0 && order.size() > kMaxRememberedPanels;) {
        if (!isShown[i]) {
            order.erase(order.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return order;
}

std::string formatPanelOrder(std::span<const std::string> titles) {
    std::string text;
    for (const std::string& title : titles) {
        const std::string_view kept = trimmed(title);
        if (!storable(kept)) {
            continue;
        }
        if (!text.empty()) {
            text += kSeparator;
        }
        text += kept;
    }
    return text;
}

std::vector<std::string> parsePanelOrder(std::string_view stored) {
    std::vector<std::string> titles;
    while (true) {
        const std::size_t end = stored.find(kSeparator);
        const std::string_view title = trimmed(stored.substr(0, end));
        if (!title.empty()) {
            titles.emplace_back(title);
        }
        if (end == std::string_view::npos) {
            break;
        }
        stored.remove_prefix(end + 1);
    }
    return titles;
}

void PanelArrangement::rememberIn(IniFile& settingsFile) {
    m_file = &settingsFile;
    m_remembered = parsePanelOrder(settingsFile.readString(kPanelOrderSection, kPanelOrderKey, ""));
}

std::string PanelArrangement::Placed(std::span<const PanelKey> shown) {
    m_remembered = panelOrderToRemember(shown, m_remembered);
    return store();
}

std::string PanelArrangement::restoreDefault() {
    m_remembered.clear();
    return store();
}

std::string PanelArrangement::store() {
    if (m_file == nullptr) {
        return {};
    }
    try {
        m_file->writeString(kPanelOrderSection, kPanelOrderKey, formatPanelOrder(m_remembered));
    } catch (const IniWriteError& error) {
        return error.what();
    }
    return {};
}
