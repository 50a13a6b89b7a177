#pragma once
// Converts PCM of any layout SDL knows into the output format, fed in pieces.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct _SDL_AudioStream;

namespace engine {

class PcmConverter {
public:
    // The layouts a sound may have: anything else is refused before a sample is converted.
    static constexpr int MinSampleRate = 8000;
    static constexpr int MaxSampleRate = 192000;
    static constexpr int MaxChannels = 2;
    // Frames a source may run past the length it declares (a codec's last block).
    static constexpr std::int64_t LengthMarginFrames = 8192;
    // The longest sound taken, whatever a file declares: ten minutes.
    static constexpr std::int64_t MaxSeconds = 600;

    // sdlFormat is an SDL_AudioFormat, kept a plain integer so SDL stays out of this header.
    // declaredFrames is the source's length as its file states it; name is for the log.
    PcmConverter(std::uint16_t sdlFormat, int channels, int sampleRate, std::int64_t declaredFrames,
                 std::string name);
    ~PcmConverter();
    PcmConverter(const PcmConverter&) = delete;
    PcmConverter& operator=(const PcmConverter&) = delete;

    // False (logged) when the layout is refused or SDL cannot convert from it.
    bool IsValid() const { return stream != nullptr; }
    // Feeds source bytes; false (logged) on failure or when the source runs longer than it
    // declared.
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
    std::string name;
    std::size_t maxSourceBytes = 0;  // declared length and margin, at most MaxSeconds
    std::size_t sourceBytes = 0;     // fed so far
    std::vector<float> output;
};

}  // namespace engine
