#include "platform/linux/AlsaSound.h"

#include <alsa/asoundlib.h>

#include <cstring>
#include <optional>

namespace {

struct WaveFormat {
    unsigned Channels = 0;
    unsigned SampleRate = 0;
    unsigned BitsPerSample = 0;
    std::span<const std::uint8_t> Samples;
};

std::uint32_t readLittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
    }
    return value;
}

// Walks the RIFF chunks for "fmt " and "data"; nullopt for anything but plain PCM.
std::optional<WaveFormat> parseWave(std::span<const std::uint8_t> file) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    WaveFormat format;
    bool haveFormat = false;
    std::size_t offset = 12;
    while (offset + 8 <= file.size()) {
        const auto size = readLittleEndian(file, offset + 4, 4);
        const auto body = offset + 8;
        if (size > file.size() - body) {
            return std::nullopt;
        }
        if (std::memcmp(file.data() + offset, "fmt ", 4) == 0 && size >= 16) {
            if (readLittleEndian(file, body, 2) != 1) {
                return std::nullopt;
            }
            format.Channels = readLittleEndian(file, body + 2, 2);
            format.SampleRate = readLittleEndian(file, body + 4, 4);
            format.BitsPerSample = readLittleEndian(file, body + 14, 2);
            haveFormat = true;
        } else if (std::memcmp(file.data() + offset, "data", 4) == 0 && haveFormat) {
            format.Samples = file.subspan(body, size);
            return format;
        }
        offset = body + size + (size & 1);
    }
    return std::nullopt;
}

// ALSA reports a missing device on stderr by default; a missing device is normal here.
void silentErrorHandler(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void AlsaSound::playWave(std::span<const std::uint8_t> waveFile) {
    const auto wave = parseWave(waveFile);
    if (!wave || wave->Channels == 0 || (wave->BitsPerSample != 8 && wave->BitsPerSample != 16)) {
        return;
    }
    snd_lib_error_set_handler(silentErrorHandler);
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) {
        return;
    }
    const auto format = wave->BitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    if (snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, wave->Channels,
                           wave->SampleRate, 1, 200000) == 0) {
        const auto frameBytes = wave->Channels * wave->BitsPerSample / 8;
        const auto* data = wave->Samples.data();
        auto frames = static_cast<snd_pcm_sframes_t>(wave->Samples.size() / frameBytes);
        while (frames > 0) {
            auto written = snd_pcm_writei(pcm, data, static_cast<snd_pcm_uframes_t>(frames));
            if (written < 0) {
                written = snd_pcm_recover(pcm, static_cast<int>(written), 1);
                if (written < 0) {
                    break;
                }
                continue;
            }
            data += written * frameBytes;
            frames -= written;
        }
        snd_pcm_drain(pcm); // returns when the sound has ended
    }
    snd_pcm_close(pcm);
}
