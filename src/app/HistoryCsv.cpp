/*
 * Builds the whole CSV text in memory first and only then hands it to the file write, so
 * formatting and writing stay apart. Free text passes through csvField, while numbers and fixed
 * names go into the line as they are. The selection holds indexes into the history passed with it,
 * and its order becomes the order of the lines.
 */
#include "app/HistoryCsv.h"

#include "common/IniFile.h"

#include <cstdio>

namespace {

std::string strengthText(double strength) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", strength);
    return text;
}

// A negative time stands for none recorded and leaves the field empty, so a measured 0 still reads
// as "0".
std::string optionalMs(std::int64_t ms) {
    return ms >= 0 ? std::to_string(ms) : std::string();
}

} // namespace

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string field = "\"";
    for (const char c : text) {
        // A quote inside a quoted field is written twice, or a reader would take it for the
        // field's end: say "hi" becomes "say ""hi""".
        if (c == '"') {
            field += '"';
        }
        field += c;
    }
    field += '"';
    return field;
}

std::string historyCsv(const DecisionHistory& history, const std::vector<std::uint32_t>& selected) {
    // These names and the fields below match by position only; a column added to one needs its
    // partner at the same place in the other.
    std::string csv = "time,table,hand,cards,rank,strength,verdict,rule,action,why,delay ms,"
                      "latency ms,sign ms,front ms\r\n";
    csv.reserve(csv.size() + selected.size() * 110);
    for (const std::uint32_t index : selected) {
        const HistoryDecision& d = history.Decisions[index];
        // Both times belong to alerts alone; other decisions keep the two columns, empty, so every
        // line has as many fields as the header.
        const bool alert = d.Action == DecisionAction::Alert;
        const std::string fields[] = {historyTimeText(d.TimeMs),
                                      csvField(history.TableName(d)),
                                      csvField(d.Hand),
                                      csvField(d.Cards),
                                      std::to_string(d.Rank),
                                      strengthText(d.Strength),
                                      d.Kept ? "kept" : "rejected",
                                      keepReasonName(d.Rule),
                                      decisionActionName(d.Action),
                                      csvField(d.Why),
                                      std::to_string(d.DelayMs),
                                      std::to_string(d.LatencyMs),
                                      alert ? optionalMs(d.SignMs) : std::string(),
                                      alert ? optionalMs(d.FrontMs) : std::string()};
        bool first = true;
        for (const std::string& field : fields) {
            if (!first) {
                csv += ',';
            }
            first = false;
            csv += field;
        }
        csv += "\r\n";
    }
    return csv;
}

std::string exportHistoryCsv(const std::filesystem::path& path, const DecisionHistory& history,
                             const std::vector<std::uint32_t>& selected) {
    if (!writeFileAtomically(path, historyCsv(history, selected))) {
        return "Unable to write to " + path.string();
    }
    return {};
}
