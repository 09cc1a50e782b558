// Fault names and the parsing of a fault list.
#include "sim/RoomFaults.h"

#include "common/text/AsciiText.h"

namespace {

// A fault list's names stand between spaces and tabs.
std::string_view trim(std::string_view text) {
    return TrimBlanks(text, " \t");
}

} // namespace

// These texts are also what parseFaultList compares against, so changing one changes the accepted
// command line. Matching is exact, including lower case.
std::string_view faultName(FaultKind kind) {
    switch (kind) {
    case FaultKind::Hang:
        return "hang";
    case FaultKind::Close:
        return "close";
    case FaultKind::Recreate:
        return "recreate";
    case FaultKind::Huge:
        return "huge";
    case FaultKind::Tricky:
        return "tricky";
    case FaultKind::Lag:
        return "lag";
    case FaultKind::ChatLag:
        return "chatlag";
    case FaultKind::Hidden:
        return "hidden";
    case FaultKind::AllIn:
        return "allin";
    case FaultKind::Chain:
        return "chain";
    case FaultKind::Ansi:
        return "ansi";
    case FaultKind::CDPoker:
        return "cdpoker";
    case FaultKind::NoFocus:
        return "nofocus";
    case FaultKind::Minimize:
        return "minimise";
    case FaultKind::Reuse:
        return "reuse";
    case FaultKind::TableNames:
        return "tablenames";
    case FaultKind::PlayerNames:
        return "playernames";
    case FaultKind::Flood:
        return "flood";
    case FaultKind::Markup:
        return "markup";
    case FaultKind::Freeze:
        return "freeze";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

FaultSet FaultSet::all() {
    FaultSet set;
    // "All" means what kAllFaultKinds lists. A new kind must be added there too, or it would be
    // missing from this set and from kinds(), and its name would not parse.
    for (const FaultKind kind : kAllFaultKinds) {
        set.Add(kind);
    }
    return set;
}

// The result follows the order of kAllFaultKinds, not the order in which the faults were added.
std::vector<FaultKind> FaultSet::kinds() const {
    std::vector<FaultKind> kinds;
    for (const FaultKind kind : kAllFaultKinds) {
        if (has(kind)) {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

std::optional<FaultSet> parseFaultList(std::string_view text) {
    FaultSet set;
    // Blank text has to be settled before the loop, which would take it for one empty name and
    // reject it. For the same reason "hang,,lag" and a trailing comma give nullopt.
    if (trim(text).empty()) {
        return set;
    }
    while (true) {
        const std::size_t comma = text.find(',');
        // Without a further comma the count is npos, and substr takes the whole rest.
        const std::string_view name = trim(text.substr(0, comma));
        if (name == "all") {
            // Replacing the set loses nothing, as it now holds every listed kind. Later names are
            // still checked, so "all,xyz" fails.
            set = FaultSet::all();
        } else {
            bool known = false;
            for (const FaultKind kind : kAllFaultKinds) {
                if (name == faultName(kind)) {
                    set.Add(kind);
                    known = true;
                }
            }
            if (!known) {
                return std::nullopt;
            }
        }
        if (comma == std::string_view::npos) {
            return set;
        }
        // Drops the name just read and its comma: "hang, lag" becomes " lag", whose blank the next
        // pass trims.
        text.remove_prefix(comma + 1);
    }
}
