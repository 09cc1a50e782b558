// The settings dialog's behaviour that does not depend on a window system, shared by every
// front end: which controls may be used, which lines the help panel shows over which
// element, the characters a number field takes, the rank chart's text and what
// "Save / Close" reports. The front ends only show it.
#pragma once

#include "common/NumberFormat.h"
#include "settings/SettingsValues.h"

#include <string>
#include <string_view>
#include <vector>

class NicknameStore;

// Whether each dependent control can be used, from the check boxes' states.
struct SettingsEnabling {
    bool dd_suitedhighcard = false;
    bool cbox_suited2 = false;
    bool dd_suitedkicker = false;
    bool dd_connhighcard = false;
    bool dd_conngap = false;
    bool dd_pocket = false;

    bool operator==(const SettingsEnabling&) const = default;
};

// A list follows its check box; the kicker list needs both suited boxes, whatever the
// kicker box holds while the first box is off.
SettingsEnabling enabledControls(const SettingsValues& values);

// The lines one group of elements shows in the help panel; an empty line stays a line.
struct SettingsHelpTopic {
    std::vector<std::string_view> Elements; // the elements' control names
    std::vector<std::string_view> Lines;
};

// Every element that shows help; elements not named here (the slider, the number fields,
// the connectors' high-card list, the "Reset / Defaults" group) empty the panel.
const std::vector<SettingsHelpTopic>& settingsHelpTopics();

// The help panel's text over the element, its lines joined by lineBreak; empty for an
// element without help.
std::string helpTextOf(std::string_view element, std::string_view lineBreak = "\n");

// The printable characters a number field keeps: digits, the minus sign and the format's
// decimal separator; everything else is refused while typing and dropped from a text.
std::string numberFieldCharacters(const NumberFormat& format);

// The rank chart window's text, line by line: its heading (trailing blanks kept), an empty
// line and the 169 starting hands in rank order.
std::vector<std::string> rankChartLines();

// The question "Reset Nicknames" asks before the stored nickname is forgotten.
inline constexpr std::string_view kForgetNicknameQuestion =
    "Forget the stored poker nickname? Dorvane will ask for it again at the next table.";
// "Reset Nicknames" after a yes: forgets the stored nickname; the message to show when the
// file refused the write, empty when done.
std::string forgetNickname(NicknameStore& nicknames);
