// What the settings dialog's controls say about what they did, for both front ends: the
// slider's value with the weakest rank it keeps, and a number field's text after the rules,
// with the reason whenever the rules changed what the user typed (never silently).
#pragma once

#include "common/NumberFormat.h"
#include "settings/SettingsValues.h"

#include <string>
#include <string_view>

// The weakest rank (1..169) whose strength reaches the minimum: 69 keeps ranks 1..53.
int weakestRankKept(int minimumStrength);

// The slider's caption in Windows-1252: "69 % \x97 rank 53/169" (an em dash).
std::string minHandStrengthCaption(int minimumStrength);

// A number field's text once the rules have been applied (a text put in, or the field
// left).
struct NumberFieldOutcome {
    std::string Text;        // what the field shows
    std::string Note;        // the value in force and why the text changed; empty if it did not
    std::string Placeholder; // for an empty field: the value in force
    bool operator==(const NumberFieldOutcome&) const = default;
};

// inForce is the value the monitors keep while the text cannot be read. Showing more or
// fewer trailing zeros ("2" as "2.0") is no change worth a note.
NumberFieldOutcome settleNumberField(std::string_view typed, NumberFieldBounds bounds,
                                     const NumberFormat& format, long double inForce);

// The field's name in a note: "Response time from", ...; empty for an unknown control.
std::string_view numberFieldCaption(std::string_view controlName);
