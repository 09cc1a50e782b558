#include "platform/win32/Win32Sound.h"

#include <windows.h>

#include <mmsystem.h>

void Win32Sound::playWave(std::span<const std::uint8_t> waveFile) {
    if (waveFile.empty() || waveOutGetNumDevs() == 0) {
        return;
    }
    // SND_NODEFAULT: a wave the system cannot play stays silent instead of the default beep.
    sndPlaySoundA(reinterpret_cast<LPCSTR>(waveFile.data()), SND_MEMORY | SND_SYNC | SND_NODEFAULT);
}
