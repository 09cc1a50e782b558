// Test helper: the play settings "Default Settings" produces, written out so that a test of
// the rule does not lean on the settings code it is meant to check.
#pragma once

#include "monitor/PlaySettings.h"

inline PlaySettings defaultPlaySettings(int minStrength = 69) {
    PlaySettings settings;
    settings.MinStrength = minStrength;
    settings.SuitedHighCard = 11;
    settings.SuitedKicker = 8;
    settings.ConnectorHighCard = 12;
    settings.ConnectorMaxGap = 3;
    settings.PairsFrom = 2;
    return settings;
}
