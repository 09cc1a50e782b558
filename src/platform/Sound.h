// Sound output.
#pragma once

#include <cstdint>
#include <span>

class ISound {
public:
    virtual ~ISound() = default;

    // Plays a complete wave file held in memory and returns when it has ended; returns at
    // once, quietly, when there is no sound device.
    virtual void playWave(std::span<const std::uint8_t> waveFile) = 0;
};
