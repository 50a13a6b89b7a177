/*
 * Loads a whole WAV file into memory, checks its chunk lengths, lets SDL parse it and converts the
 * samples to the output format. Each stage runs only if the one before succeeded.
 */
#include "engine/audio/WavDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/PcmConverter.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Ten minutes of the widest layout taken, with room for the headers.
constexpr std::uintmax_t MaxFileBytes = 1u << 30;

// SDL allocates what a chunk declares before it reads: every chunk must fit in the file.
bool ChunksFit(const std::vector<std::uint8_t>& bytes) {
    // Lengths are stored low byte first: 24 08 00 00 in hex reads as 0x824, or 2084. The top byte
    // is widened before its shift, which could overflow an int.
    auto little = [&bytes](std::size_t at) {
        return static_cast<std::size_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16) |
               static_cast<std::size_t>(bytes[at + 3]) << 24;
    };
    // Chunks follow the 12-byte RIFF header, each led by a 4-byte name and a 4-byte length.
    for (std::size_t at = 12; bytes.size() >= at + 8;) {
        const std::size_t length = little(at + 4);
        // The loop condition keeps this subtraction from wrapping.
        if (length > bytes.size() - at - 8) return false;
        at += 8 + length + (length & 1);  // chunks are padded to an even length
    }
    return true;
}

}  // namespace

std::optional<std::vector<float>> DecodeWavFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > MaxFileBytes) {
        LogError("audio: cannot read WAV file " + name + ": " + (error ? error.message() : "too large"));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        LogError("audio: cannot read WAV file " + name);
        return std::nullopt;
    }
    if (!ChunksFit(bytes)) {
        LogError("audio: cannot read WAV file " + name + ": a chunk is longer than the file");
        return std::nullopt;
    }
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The size cap, 1 GiB, keeps this cast within int. The stream only points at the bytes, which
    // must outlive it.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close the stream whether or not loading succeeds.
    if (!stream || SDL_LoadWAV_RW(stream, 1, &spec, &data, &length) == nullptr) {
        LogError("audio: cannot read WAV file " + name + ": " + SDL_GetError());
        return std::nullopt;
    }
    // 16-bit stereo gives 4 bytes per frame; the max keeps a channel count of zero out of the
    // division below.
    const std::size_t frameBytes =
        SDL_AUDIO_BITSIZE(spec.format) / 8 * std::max<std::size_t>(spec.channels, 1);
    PcmConverter converter(spec.format, spec.channels, spec.freq,
                           static_cast<std::int64_t>(length / frameBytes), name);
    const bool ok = converter.Put(data, length);
    SDL_FreeWAV(data);
    if (!ok) return std::nullopt;
    return converter.Finish();
}

}  // namespace engine
