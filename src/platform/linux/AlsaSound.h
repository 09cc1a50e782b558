// Sound through ALSA's default device.
#pragma once

#include "platform/Sound.h"

class AlsaSound : public ISound {
public:
    // Plays 8- or 16-bit PCM wave files; a machine without a sound device stays silent and
    // the call returns at once.
    void playWave(std::span<const std::uint8_t> waveFile) override;
};
