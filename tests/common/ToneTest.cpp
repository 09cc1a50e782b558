// The attention tone: the wave file it builds, sample by sample, and when it is played.
#include "common/Tone.h"

#include "support/RecordingUserOutput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::uint32_t readLittleEndian(const std::vector<std::uint8_t>& wave, std::size_t offset,
                               std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value |= static_cast<std::uint32_t>(wave.at(offset + i)) << (8 * i);
    }
    return value;
}

std::string readText(const std::vector<std::uint8_t>& wave, std::size_t offset) {
    return std::string(wave.begin() + static_cast<std::ptrdiff_t>(offset),
                       wave.begin() + static_cast<std::ptrdiff_t>(offset + 4));
}

TEST(ToneTest, AttentionToneIsA487ByteWaveWithTheFixedHeader) {
    const auto wave = buildToneWave(600, 40, 90);
    ASSERT_TRUE(wave.has_value());
    ASSERT_EQ(wave->size(), 487u);

    struct Field {
        std::size_t Offset;
        std::size_t Size;
        std::uint32_t Value;
    };
    const Field numbers[] = {
        {4, 4, 38 + 441}, // everything after this field
        {16, 4, 18},      // format block size
        {20, 2, 1},       // PCM
        {22, 2, 1},       // one channel
        {24, 4, 11025},   // samples per second
        {28, 4, 11025},   // bytes per second
        {32, 2, 1},       // block align
        {34, 2, 8},       // bits per sample
        {36, 2, 0},       // extra format bytes
        {42, 4, 441},     // samples
    };
    for (const auto& field : numbers) {
        EXPECT_EQ(readLittleEndian(*wave, field.Offset, field.Size), field.Value)
            << "at offset " << field.Offset;
    }
    EXPECT_EQ(readText(*wave, 0), "RIFF");
    EXPECT_EQ(readText(*wave, 8), "WAVE");
    EXPECT_EQ(readText(*wave, 12), "fmt ");
    EXPECT_EQ(readText(*wave, 38), "data");
}

TEST(ToneTest, SamplesAreTheSineTruncatedTowardZeroPlus127) {
    struct Case {
        std::uint8_t Volume;
        std::size_t Index;
        std::uint8_t Sample;
    };
    const Case cases[] = {
        {90, 0, 127},  // the sine starts at zero
        {90, 1, 157},  // 30.18 -> 30
        {90, 2, 183},  // 56.86 -> 56
        {90, 5, 216},  // 89.13 -> 89
        {90, 10, 103}, // -24.68 -> -24, not -25
        {255, 2, 32},  // 161 + 127 = 288, taken modulo 256
        {255, 5, 123}, // 252 + 127 = 379, modulo 256
        {255, 10, 58}, // -69 + 127
    };
    for (const auto& c : cases) {
        const auto wave = buildToneWave(600, 40, c.Volume);
        ASSERT_TRUE(wave.has_value());
        EXPECT_EQ(wave->at(46 + c.Index), c.Sample)
            << "volume " << int(c.Volume) << ", sample " << c.Index;
    }
}

TEST(ToneTest, SamplesAtVolume90StayWithin37And217) {
    for (const int frequency : {600, 1000, 4410, 6615}) {
        const auto wave = buildToneWave(frequency, 200, 90);
        ASSERT_TRUE(wave.has_value());
        for (std::size_t i = 46; i < wave->size(); ++i) {
            ASSERT_GE(wave->at(i), 37) << frequency << " Hz, sample " << i - 46;
            ASSERT_LE(wave->at(i), 217) << frequency << " Hz, sample " << i - 46;
        }
    }
}

TEST(ToneTest, SampleCountIsDurationTimes11025Div1000) {
    const std::pair<std::int32_t, std::size_t> cases[] = {
        {0, 0}, {1, 11}, {40, 441}, {99, 1091}, {1000, 11025}};
    for (const auto& [duration, samples] : cases) {
        const auto wave = buildToneWave(600, duration, 90);
        ASSERT_TRUE(wave.has_value());
        EXPECT_EQ(wave->size(), 46 + samples) << duration << " ms";
        EXPECT_EQ(readLittleEndian(*wave, 42, 4), samples) << duration << " ms";
        EXPECT_EQ(readLittleEndian(*wave, 4, 4), 38 + samples) << duration << " ms";
    }
}

TEST(ToneTest, FrequencyAbove6615HzShowsTheMessageAndPlaysNothing) {
    struct Case {
        std::int32_t Frequency;
        bool Plays;
    };
    const Case cases[] = {{600, true}, {6615, true}, {6616, false}, {20000, false}};
    for (const auto& c : cases) {
        RecordingSound sound;
        RecordingMessageBox messages;
        playTone(sound, messages, c.Frequency, 40, 90);
        if (c.Plays) {
            EXPECT_EQ(sound.playCount(), 1u) << c.Frequency;
            EXPECT_TRUE(messages.Messages().empty()) << c.Frequency;
        } else {
            EXPECT_EQ(sound.playCount(), 0u) << c.Frequency;
            EXPECT_EQ(
                messages.Messages(),
                std::vector<std::string>{"Sample rate of 11025 is too Low to play a tone of " +
                                         std::to_string(c.Frequency) + "Hz"});
        }
    }
}

TEST(ToneTest, PlayToneHandsTheWholeWaveToTheSound) {
    RecordingSound sound;
    RecordingMessageBox messages;
    playTone(sound, messages, 600, 40, 90);
    ASSERT_EQ(sound.playCount(), 1u);
    EXPECT_EQ(sound.waves().front(), *buildToneWave(600, 40, 90));
}

} // namespace
