/*
 * Builds a tone as a complete wave file in memory and hands it to the sound interface.
 * buildToneWave checks the frequency, writes a 46-byte header and then one byte per sample;
 * playTone turns its empty result into a message instead of a sound.
 */
#include "common/Tone.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

void putText(std::vector<std::uint8_t>& out, const char* text) {
    for (; *text != '\0'; ++text) {
        out.push_back(static_cast<std::uint8_t>(*text));
    }
}

// Lowest byte first, as the wave format wants: 11025 (0x2B11) in 4 bytes gives 11 2B 00 00.
void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

} // namespace

std::optional<std::vector<std::uint8_t>>
buildToneWave(std::int32_t frequency, std::int32_t durationMs, std::uint8_t volume) {
    // frequency > sample rate * 0.6, in integers so that 6615 Hz still plays.
    if (static_cast<std::int64_t>(frequency) * 5 > static_cast<std::int64_t>(kToneSampleRate) * 3) {
        return std::nullopt;
    }
    // 200 ms gives 200 * 11025 / 1000 = 2205 samples. The product is taken in 64 bits because 32
    // would overflow from about 195 seconds; a negative duration gives a header with no samples.
    const std::int64_t samples =
        std::max<std::int64_t>(0, static_cast<std::int64_t>(durationMs) * kToneSampleRate / 1000);
    const auto n = static_cast<std::uint32_t>(samples);

    std::vector<std::uint8_t> wave;
    wave.reserve(46 + n);
    putText(wave, "RIFF");
    // The size leaves out the 8 bytes of "RIFF" and of itself, hence 38 and not the 46 reserved
    // above.
    putLittleEndian(wave, 38 + n, 4);
    putText(wave, "WAVE");
    putText(wave, "fmt ");
    putLittleEndian(wave, 18, 4);              // format block size
    putLittleEndian(wave, 1, 2);               // PCM
    putLittleEndian(wave, 1, 2);               // channels
    putLittleEndian(wave, kToneSampleRate, 4); // samples per second
    putLittleEndian(wave, kToneSampleRate, 4); // bytes per second
    putLittleEndian(wave, 1, 2);               // block align
    putLittleEndian(wave, 8, 2);               // bits per sample
    putLittleEndian(wave, 0, 2);               // extra format bytes
    putText(wave, "data");
    putLittleEndian(wave, n, 4);
    for (std::uint32_t i = 0; i < n; ++i) {
        const double phase =
            2.0 * std::numbers::pi * frequency * static_cast<double>(i) / kToneSampleRate;
        // 8-bit wave samples are unsigned, so the sine swings around 127. The product is cut
        // towards zero before the shift; a volume of 127 spans 0 to 254.
        const auto sample = static_cast<std::int32_t>(std::sin(phase) * volume) + 127;
        wave.push_back(static_cast<std::uint8_t>(sample & 0xFF));
    }
    return wave;
}

void playTone(ISound& sound, IMessageBox& messages, std::int32_t frequency, std::int32_t durationMs,
              std::uint8_t volume) {
    const auto wave = buildToneWave(frequency, durationMs, volume);
    if (!wave) {
        messages.showMessage("Sample rate of " + std::to_string(kToneSampleRate) +
                             " is too Low to play a tone of " + std::to_string(frequency) + "Hz");
        return;
    }
    sound.playWave(*wave);
}
