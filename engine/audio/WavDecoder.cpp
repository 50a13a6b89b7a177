#include "engine/audio/WavDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/audio/PcmConverter.h"
#include "engine/core/Log.h"

namespace engine {

std::optional<std::vector<float>> DecodeWavFile(const std::filesystem::path& path) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.string().c_str(), &spec, &data, &bytes) == nullptr) {
        LogError("audio: cannot read WAV file " + path.string() + ": " + SDL_GetError());
        return std::nullopt;
    }
    const std::size_t frameBytes =
        SDL_AUDIO_BITSIZE(spec.format) / 8 * std::max<std::size_t>(spec.channels, 1);
    PcmConverter converter(spec.format, spec.channels, spec.freq,
                           static_cast<std::int64_t>(bytes / frameBytes), path.string());
    const bool ok = converter.Put(data, bytes);
    SDL_FreeWAV(data);
    if (!ok) return std::nullopt;
    return converter.Finish();
}

}  // namespace engine
