/*
 * Builds a complete WAV image in memory, a 44-byte header followed by interleaved 16-bit samples,
 * and writes it in one go. The sizes in the header come from the left channel's length, so a
 * stereo write needs the right channel to be at least as long.
 */
#include "tools/songsynth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace songsynth {
namespace {

// WAV fields are little-endian, so bytes go out lowest first whatever the host's order.
void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xff);
}

void Put16(std::string& out, uint16_t v) {
    out += char(v & 0xff);
    out += char(v >> 8);
}

// Clamping first keeps loud samples from wrapping round. Full scale is symmetric: -1 becomes
// -32767.
int16_t Sample(float v) {
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const StereoBuffer& audio, bool mono, std::string& error) {
    const uint16_t channels = mono ? 1 : 2;
    const uint32_t dataBytes = static_cast<uint32_t>(audio.left.size() * channels * 2);
    std::string out;
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes. One second of 48000 Hz stereo has 192000
    // data bytes, so 192036 goes here.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, static_cast<uint32_t>(audio.rate));
    Put32(out, static_cast<uint32_t>(audio.rate) * channels * 2);
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (size_t i = 0; i < audio.left.size(); ++i) {
        Put16(out, static_cast<uint16_t>(Sample(audio.left[i])));
        if (!mono) Put16(out, static_cast<uint16_t>(Sample(audio.right[i])));
    }
    std::ofstream stream(file, std::ios::binary);
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed open also leaves the stream in a failed state, so this one check covers both.
    if (!stream) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace songsynth
