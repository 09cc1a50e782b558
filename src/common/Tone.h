// The attention tone: a sine synthesised into an in-memory wave file.
#pragma once

#include "platform/MessageBox.h"
#include "platform/Sound.h"

#include <cstdint>
#include <optional>
#include <vector>

inline constexpr std::int32_t kToneSampleRate = 11025;

// The complete wave file (11025 samples/s, mono, 8 bits) of a sine of the given frequency
// (Hz), duration (ms) and amplitude; nullopt when the frequency is above 0.6 of the sample
// rate, where the tone would not come out.
std::optional<std::vector<std::uint8_t>>
buildToneWave(std::int32_t frequency, std::int32_t durationMs, std::uint8_t volume);

// Plays the tone and returns when it has ended; for a frequency too high for the sample
// rate it shows "Sample rate of 11025 is too Low to play a tone of <f>Hz" and plays nothing.
void playTone(ISound& sound, IMessageBox& messages, std::int32_t frequency, std::int32_t durationMs,
              std::uint8_t volume);
