#pragma once
// Decodes an OGG Vorbis file into the output format, whole or in pieces.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// An OGG Vorbis file open for decoding piece by piece, in the file's own layout.
class VorbisReader {
public:
    // Opens and checks the file; null (logged) when it cannot be decoded.
    static std::unique_ptr<VorbisReader> Open(const std::filesystem::path& path);
    ~VorbisReader();
    VorbisReader(const VorbisReader&) = delete;
    VorbisReader& operator=(const VorbisReader&) = delete;

    int Channels() const { return channels; }
    long Rate() const { return rate; }
    // Frames in the file, or -1 when it does not say.
    std::int64_t Frames() const { return frames; }
    // The next piece as interleaved samples; empty at the end; nothing (logged) on corrupt data.
    std::optional<std::span<const float>> Next();

private:
    VorbisReader() = default;
    struct File;

    std::unique_ptr<File> file;
    std::string name;
    int channels = 0;
    long rate = 0;
    std::int64_t frames = -1;
    std::vector<float> interleaved;
};

// Interleaved stereo at 48 kHz; nothing (logged) when the file cannot be decoded.
std::optional<std::vector<float>> DecodeVorbisFile(const std::filesystem::path& path);

}  // namespace engine
