#pragma once
// Converts PCM of any layout SDL knows into the output format, fed in pieces.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct _SDL_AudioStream;

namespace engine {

class PcmConverter {
public:
    // sdlFormat is an SDL_AudioFormat, kept a plain integer so SDL stays out of this header.
    PcmConverter(std::uint16_t sdlFormat, int channels, int sampleRate);
    ~PcmConverter();
    PcmConverter(const PcmConverter&) = delete;
    PcmConverter& operator=(const PcmConverter&) = delete;

    // False (logged) when SDL cannot convert from this layout.
    bool IsValid() const { return stream != nullptr; }
    // Feeds source bytes; false (logged) on failure.
    bool Put(const void* data, std::size_t bytes);
    // Flushes what is left and hands over everything converted, as long as the source
    // lasted; nothing on failure.
    std::optional<std::vector<float>> Finish();

private:
    bool Drain();

    _SDL_AudioStream* stream = nullptr;
    std::uint16_t sourceFormat;
    int sourceChannels;
    int sourceRate;
    std::size_t sourceBytes = 0;  // fed so far
    std::vector<float> output;
};

}  // namespace engine
