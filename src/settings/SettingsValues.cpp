// Defaults, number-field rules and the PlaySettings conversion of the settings dialog.
#include "settings/SettingsValues.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A list position as a face value counted down from the first entry; no selection gives
// one above the first entry, which no card reaches.
int countDownFrom(int firstValue, int position) {
    return firstValue - position;
}

// A number text; without a fallback an unreadable text throws std::invalid_argument.
long double readNumber(const std::string& text, const NumberFormat& format,
                       const long double* fallback) {
    try {
        return parseDecimal(text, format);
    } catch (const std::invalid_argument&) {
        // A bare throw passes on the parser's own exception, so the caller sees its original
        // message. Only std::invalid_argument is answered with the fallback.
        if (fallback == nullptr) {
            throw;
        }
        return *fallback;
    }
}

// Both playSettingsFromValues overloads end here. lastInForce alone decides the handling of
// unreadable numbers: null makes readNumber throw, a snapshot supplies the old value field by
// field, so one bad text leaves the other three fields current.
PlaySettings convert(const SettingsValues& values, const NumberFormat& format,
                     const PlaySettings* lastInForce) {
    // Turns a pointer to member into the address of that field in the last snapshot, or null when
    // there is none. The address is only used during the readNumber call it is passed to.
    const auto last = [lastInForce](long double PlaySettings::*field) {
        return lastInForce != nullptr ? &(lastInForce->*field) : nullptr;
    };
    PlaySettings settings;
    settings.MinStrength = values.TrackBar1;
    settings.SuitedOn = values.cbox_suited1;
    settings.SuitedKickerOn = values.cbox_suited2;
    // The ace counts as 14, so position 3 ("J") gives 11 and position 0 gives 14.
    settings.SuitedHighCard = countDownFrom(14, values.dd_suitedhighcard);
    // The kicker list has no ace and starts at the king, hence 13: position 5 ("8") gives 8. Using
    // 14 here would shift every kicker up by one rank.
    settings.SuitedKicker = countDownFrom(13, values.dd_suitedkicker);
    settings.ConnectorsOn = values.cbox_conn1;
    settings.ConnectorHighCard = countDownFrom(14, values.dd_connhighcard);
    settings.ConnectorMaxGap = values.dd_conngap + 1;
    settings.PairsOn = values.cbox_pocket;
    settings.PairsFrom = countDownFrom(14, values.dd_pocket);
    // The four texts are taken as they parse; the NumberFieldBounds are applied in
    // numberFieldText, not here.
    settings.ResponseMin = readNumber(values.respmin, format, last(&PlaySettings::ResponseMin));
    settings.ResponseMax = readNumber(values.respmax, format, last(&PlaySettings::ResponseMax));
    settings.RefreshPreFlop =
        readNumber(values.DelayPreFlop, format, last(&PlaySettings::RefreshPreFlop));
    settings.RefreshPostFlop =
        readNumber(values.DelayPostFlop, format, last(&PlaySettings::RefreshPostFlop));
    return settings;
}

} // namespace

// The check boxes are not set because the record starts with them off. The texts must be read back
// with the same format, since they carry its separator.
SettingsValues defaultSettingsValues(const NumberFormat& format) {
    SettingsValues values;
    values.TrackBar1 = 69;
    values.dd_suitedhighcard = 3; // "J"
    values.dd_suitedkicker = 5;   // "8"
    values.dd_connhighcard = 2;   // "Q"
    values.dd_conngap = 2;        // "3"
    values.dd_pocket = 12;        // "2-2"
    const std::string separator(1, format.DecimalSeparator);
    values.respmin = "1" + separator + "0";
    values.respmax = "3" + separator + "0";
    values.DelayPreFlop = "0" + separator + "8";
    values.DelayPostFlop = "2" + separator + "0";
    return values;
}

std::string withOwnDecimalSeparator(std::string_view text, const NumberFormat& format) {
    std::string converted(text);
    const char foreign = format.DecimalSeparator == '.' ? ',' : '.';
    // Converting only when the own separator is absent keeps a mixed text unambiguous: with "." as
    // separator, "1,234.5" stays as it is, while "1,5" becomes "1.5".
    if (converted.find(format.DecimalSeparator) == std::string::npos) {
        std::replace(converted.begin(), converted.end(), foreign, format.DecimalSeparator);
    }
    return converted;
}

std::string numberFieldText(std::string_view text, NumberFieldBounds bounds,
                            const NumberFormat& format) {
    std::string filtered;
    for (const char c : withOwnDecimalSeparator(text, format)) {
        // The minus sign is kept so that a negative entry is read as negative and clamped to Min,
        // instead of turning into a positive number.
        if ((c >= '0' && c <= '9') || c == format.DecimalSeparator || c == '-') {
            filtered += c;
        }
    }
    long double value = 0;
    try {
        value = parseDecimal(filtered, format);
    } catch (const std::invalid_argument&) {
        return filtered;
    }
    // With kResponseMinBounds, a text of "12" is clamped to 10, and "1.5s" has already lost its
    // "s" and stays 1.5.
    return formatOneDecimal(std::clamp(value, bounds.Min, bounds.Max), format);
}

PlaySettings playSettingsFromValues(const SettingsValues& values, const NumberFormat& format) {
    return convert(values, format, nullptr);
}

PlaySettings playSettingsFromValues(const SettingsValues& values, const NumberFormat& format,
                                    const PlaySettings& lastInForce) {
    return convert(values, format, &lastInForce);
}
