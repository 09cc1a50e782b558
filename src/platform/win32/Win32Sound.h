// Sound through the system's wave player.
#pragma once

#include "platform/Sound.h"

class Win32Sound : public ISound {
public:
    // Plays the wave file from memory and waits until it has ended; without a wave output
    // device it returns at once.
    void playWave(std::span<const std::uint8_t> waveFile) override;
};
