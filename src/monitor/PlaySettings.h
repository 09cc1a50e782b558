// The process-wide snapshot of the hand-selection and timing settings that every table
// monitor reads. The settings dialog replaces it as a whole on the main thread.
#pragma once

#include <cstdint>

struct PlaySettings {
    std::int32_t MinStrength = 0; // percent 1..100
    bool SuitedOn = false;
    bool SuitedKickerOn = false;
    std::int32_t SuitedHighCard = 0; // face value; 15 = never reached
    std::int32_t SuitedKicker = 0;   // face value; 14 = never reached
    bool ConnectorsOn = false;
    std::int32_t ConnectorHighCard = 0; // face value; 15 = never reached
    std::int32_t ConnectorMaxGap = 0;   // 1..3; 0 = adjacent ranks only
    bool PairsOn = false;
    std::int32_t PairsFrom = 0;      // face value; 15 = never reached
    long double ResponseMin = 0;     // seconds
    long double ResponseMax = 0;     // seconds
    long double RefreshPreFlop = 0;  // seconds
    long double RefreshPostFlop = 0; // seconds

    bool operator==(const PlaySettings&) const = default;
};

// A copy of the snapshot in force; all fields zero until the first replacement.
// Safe from any thread.
PlaySettings currentPlaySettings();
// Replaces the snapshot as a whole: a concurrent reader sees either the old or the new one.
void replacePlaySettings(const PlaySettings& settings);
