#pragma once
// Encodes test sounds as MP3 through libmp3lame, with the header that states the encoder's
// delay and padding, as the editors' encoders write it. Link PkgConfig lame.

#include <lame.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace mp3writer {

// samples: interleaved, in -1 to 1; channels 1 or 2. False when the encoder refuses.
inline bool WriteMp3(const std::filesystem::path& path, int channels, int sampleRate,
                     const std::vector<float>& samples, int kbps = 128) {
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    if (!lame) return false;
    lame_set_num_channels(lame.get(), channels);
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_out_samplerate(lame.get(), sampleRate);
    lame_set_mode(lame.get(), channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame.get(), kbps);
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) return false;
    const int frames = static_cast<int>(samples.size()) / channels;
    std::vector<unsigned char> out(static_cast<std::size_t>(frames) * 5 / 4 + 7200 + 16384);
    int written = 0;
    if (channels == 1) {
        written = lame_encode_buffer_ieee_float(lame.get(), samples.data(), samples.data(), frames,
                                                out.data(), static_cast<int>(out.size()));
    } else {
        written = lame_encode_buffer_interleaved_ieee_float(lame.get(), samples.data(), frames, out.data(),
                                                            static_cast<int>(out.size()));
    }
    if (written < 0) return false;
    const int flushed =
        lame_encode_flush(lame.get(), out.data() + written, static_cast<int>(out.size()) - written);
    if (flushed < 0) return false;
    out.resize(static_cast<std::size_t>(written + flushed));
    // The first frame was a placeholder for the tag, known only now.
    std::vector<unsigned char> tag(4096);
    const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= out.size()) std::copy_n(tag.begin(), tagSize, out.begin());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace mp3writer
