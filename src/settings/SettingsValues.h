// What the settings dialog's controls hold, independent of any window: the record, its
// defaults, the number-field rules and the conversion into the PlaySettings snapshot.
#pragma once

#include "common/NumberFormat.h"
#include "monitor/PlaySettings.h"

#include <array>
#include <string>
#include <string_view>

// Entries of the dialog's lists, first entry highest. A list position is an index into
// these; -1 means nothing is selected.
inline constexpr std::array<std::string_view, 13> kHighCardListEntries = {
    "A", "K", "Q", "J", "T", "9", "8", "7", "6", "5", "4", "3", "2"};
inline constexpr std::array<std::string_view, 12> kKickerListEntries = {
    "K", "Q", "J", "T", "9", "8", "7", "6", "5", "4", "3", "2"};
inline constexpr std::array<std::string_view, 3> kGapListEntries = {"1", "2", "3"};
inline constexpr std::array<std::string_view, 13> kPocketListEntries = {
    "AA", "K-K", "Q-Q", "J-J", "T-T", "9-9", "8-8", "7-7", "6-6", "5-5", "4-4", "3-3", "2-2"};

inline constexpr int kNoSelection = -1;
inline constexpr int kMinHandStrengthLow = 1;
inline constexpr int kMinHandStrengthHigh = 100;

// The range of a number field, in seconds.
struct NumberFieldBounds {
    long double Min;
    long double Max;
};
inline constexpr NumberFieldBounds kResponseMinBounds{0.0L, 10.0L};
inline constexpr NumberFieldBounds kResponseMaxBounds{1.0L, 10.0L};
inline constexpr NumberFieldBounds kRefreshDelayBounds{0.2L, 5.0L};

// The controls' values, named after the controls.
struct SettingsValues {
    int TrackBar1 = kMinHandStrengthLow;
    bool cbox_suited1 = false;
    bool cbox_suited2 = false;
    bool cbox_conn1 = false;
    bool cbox_pocket = false;
    int dd_suitedhighcard = kNoSelection;
    int dd_suitedkicker = kNoSelection;
    int dd_connhighcard = kNoSelection;
    int dd_conngap = kNoSelection;
    int dd_pocket = kNoSelection;
    // Texts as the number fields show them: one decimal, the user's decimal separator.
    std::string respmin;
    std::string respmax;
    std::string DelayPreFlop;
    std::string DelayPostFlop;

    bool operator==(const SettingsValues&) const = default;
};

// "Default Settings": slider 69, check boxes off, J / 8 / Q / 3 / 2-2, 1.0 / 3.0 / 0.8 / 2.0
// written with the format's separator.
SettingsValues defaultSettingsValues(const NumberFormat& format);

// A text written with the other decimal separator ("1,5" where "." is the separator, as a
// data folder moved between machines holds it) with the format's own; a text that holds the
// own separator already is returned as it is.
std::string withOwnDecimalSeparator(std::string_view text, const NumberFormat& format);

// What a number field makes of a text put into it: the other separator is read as the own
// one (withOwnDecimalSeparator), characters that cannot belong to a
// decimal number are dropped, a value outside the bounds becomes the nearer bound, and a
// value is shown with one decimal. A text that is still no number stays as filtered (an
// emptied field), and reading it later fails.
std::string numberFieldText(std::string_view text, NumberFieldBounds bounds,
                            const NumberFormat& format);

// The snapshot the monitors work with ("14 - position" for the card lists, "position + 1"
// for the gap list; no selection gives 15, 14 for the kicker list, 0 for the gap list).
// Throws std::invalid_argument when a number text cannot be read; nothing is produced then.
PlaySettings playSettingsFromValues(const SettingsValues& values, const NumberFormat& format);
// The same, except that a number text that cannot be read (a field being edited, or
// emptied) gives the value of lastInForce: a half-typed value never reaches the monitors.
PlaySettings playSettingsFromValues(const SettingsValues& values, const NumberFormat& format,
                                    const PlaySettings& lastInForce);
