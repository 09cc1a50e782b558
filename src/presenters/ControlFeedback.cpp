#include "presenters/ControlFeedback.h"

#include "monitor/RankTable.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Strength in hundredths of a percent, rounded half up as the rating rounds it:
// (170 - rank) / 169 * 100.
long long strengthHundredths(int rank) {
    const long long scaled = static_cast<long long>(170 - rank) * 10000;
    return (2 * scaled + kRankClassCount) / (2 * kRankClassCount);
}

std::string quoted(std::string_view text) {
    // Appended, not `"\"" + std::string&&`: GCC 12 at -O3 reports a false -Wrestrict for
    // that form (GCC bug 105651) and the Release build stops.
    std::string result = "\"";
    result += text;
    result += '"';
    return result;
}

bool readable(std::string_view text, const NumberFormat& format, long double& value) {
    try {
        value = parseDecimal(text, format);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

} // namespace

int weakestRankKept(int minimumStrength) {
    int weakest = 0;
    for (int rank = 1; rank <= kRankClassCount; ++rank) {
        if (strengthHundredths(rank) >= static_cast<long long>(minimumStrength) * 100) {
            weakest = rank;
        }
    }
    return weakest;
}

std::string minHandStrengthCaption(int minimumStrength) {
    return std::to_string(minimumStrength) + " % \x97 rank " +
           std::to_string(weakestRankKept(minimumStrength)) + "/" + std::to_string(kRankClassCount);
}

NumberFieldOutcome settleNumberField(std::string_view typed, NumberFieldBounds bounds,
                                     const NumberFormat& format, long double inForce) {
    NumberFieldOutcome outcome;
    outcome.Text = numberFieldText(typed, bounds, format);
    const std::string inForceText = formatOneDecimal(inForce, format) + " s";

    std::vector<std::string> reasons;
    const std::string converted = withOwnDecimalSeparator(typed, format);
    if (converted != typed) {
        const char foreign = format.DecimalSeparator == '.' ? ',' : '.';
        reasons.push_back(quoted(std::string(1, foreign)) + " read as the decimal separator " +
                          quoted(std::string(1, format.DecimalSeparator)));
    }
    std::string dropped;
    std::string kept;
    for (const char c : converted) {
        ((c >= '0' && c <= '9') || c == format.DecimalSeparator || c == '-' ? kept : dropped) += c;
    }
    if (!dropped.empty()) {
        reasons.push_back(quoted(dropped) + " dropped: not part of a number");
    }

    long double value = 0;
    if (!readable(kept, format, value)) {
        if (outcome.Text.empty()) {
            outcome.Placeholder = formatOneDecimal(inForce, format);
            reasons.push_back(typed.empty() ? "the field is empty" : "nothing of it is a number");
        } else {
            reasons.push_back(quoted(outcome.Text) + " is no number");
        }
        std::string note = inForceText + " stays in force: ";
        for (std::size_t i = 0; i < reasons.size(); ++i) {
            note += i == 0 ? "" : "; ";
            note += reasons[i];
        }
        outcome.Note = note;
        return outcome;
    }
    if (value > bounds.Max) {
        reasons.push_back(formatShortestNumber(value, format) + " is above the highest value");
    } else if (value < bounds.Min) {
        reasons.push_back(formatShortestNumber(value, format) + " is below the lowest value");
    } else if (long double shown = 0; readable(outcome.Text, format, shown) && shown != value) {
        reasons.push_back(formatShortestNumber(value, format) + " rounded to one decimal");
    }
    if (!reasons.empty()) {
        std::string note = outcome.Text + " s in force: ";
        for (std::size_t i = 0; i < reasons.size(); ++i) {
            note += i == 0 ? "" : "; ";
            note += reasons[i];
        }
        outcome.Note = note;
    }
    return outcome;
}

std::string_view numberFieldCaption(std::string_view controlName) {
    constexpr struct {
        std::string_view Control;
        std::string_view Caption;
    } kCaptions[] = {
        {"respmin", "Response time from"},
        {"respmax", "Response time to"},
        {"DelayPreFlop", "Pre-flop delay"},
        {"DelayPostFlop", "Post-flop delay"},
    };
    for (const auto& entry : kCaptions) {
        if (entry.Control == controlName) {
            return entry.Caption;
        }
    }
    return {};
}
