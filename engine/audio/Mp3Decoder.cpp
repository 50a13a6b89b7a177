/*
 * Decodes an MP3 with libmpg123 and feeds the PCM to a PcmConverter, whose output becomes the
 * result. The file's size is checked first, then the handle is set up, opened and scanned for its
 * length, and a loop reads pieces until the decoder reports the end. The output formats have to be
 * set before the file is opened. Decoder failures go through Refuse, which logs them; converter
 * failures just return nothing, as the converter logs its own.
 */
#include "engine/audio/Mp3Decoder.h"

#include <SDL.h>
#include <mpg123.h>

#include <array>
#include <memory>
#include <string>
#include <system_error>

#include "engine/audio/PcmConverter.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Ten minutes at the highest bit rate is 24 MB: anything far past it is not a song.
constexpr std::uintmax_t MaxFileBytes = 256u << 20;

// Runs on every way out of DecodeMp3File, so the early returns need no cleanup of their own.
struct HandleDeleter {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using Handle = std::unique_ptr<mpg123_handle, HandleDeleter>;

std::optional<std::vector<float>> Refuse(const std::string& name, const std::string& why) {
    LogError("audio: cannot read MP3 file " + name + ": " + why);
    return std::nullopt;
}

// Float samples in the file's own rate and channels, whatever they are.
bool AcceptFloatOutput(mpg123_handle* handle) {
    // Clears the default formats first, so only 32-bit float remains allowed. Otherwise the
    // decoder could choose another encoding, and the converter, told AUDIO_F32SYS, would misread
    // its bytes.
    if (mpg123_format_none(handle) != MPG123_OK) return false;
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        if (mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32) != MPG123_OK)
            return false;
    return true;
}

}  // namespace

std::optional<std::vector<float>> DecodeMp3File(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code sizeError;
    // The error_code overload turns a missing file into a logged refusal instead of an exception.
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    if (sizeError) return Refuse(name, sizeError.message());
    if (size > MaxFileBytes) return Refuse(name, "larger than 256 MiB");
    int error = MPG123_OK;
    Handle handle(mpg123_new(nullptr, &error));
    if (!handle) return Refuse(name, mpg123_plain_strerror(error));
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    if (!AcceptFloatOutput(handle.get())) return Refuse(name, mpg123_strerror(handle.get()));
    if (mpg123_open(handle.get(), name.c_str()) != MPG123_OK)
        return Refuse(name, mpg123_strerror(handle.get()));
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK)
        return Refuse(name, mpg123_strerror(handle.get()));
    // A full pass over the frames gives the exact length, which a variable bit rate file
    // without a header stating it would only estimate.
    if (mpg123_scan(handle.get()) != MPG123_OK) return Refuse(name, mpg123_strerror(handle.get()));
    const off_t frames = mpg123_length(handle.get());
    PcmConverter converter(AUDIO_F32SYS, channels, static_cast<int>(rate), frames, name);
    if (!converter.IsValid()) return std::nullopt;
    std::array<unsigned char, 16384> piece{};
    for (;;) {
        std::size_t done = 0;
        const int result = mpg123_read(handle.get(), piece.data(), piece.size(), &done);
        // Bytes are passed on before the result is examined, since a read that reports the end or
        // a new format may still have delivered some.
        if (done > 0 && !converter.Put(piece.data(), done)) return std::nullopt;
        if (result == MPG123_DONE) break;
        if (result == MPG123_NEW_FORMAT) {
            long newRate = 0;
            int newChannels = 0;
            mpg123_getformat(handle.get(), &newRate, &newChannels, &encoding);
            // A report repeating the known rate and channels is passed over; a real change is
            // refused because the converter was built for one layout.
            if (newRate != rate || newChannels != channels)
                return Refuse(name, "it changes its format midway");
            continue;
        }
        if (result != MPG123_OK) return Refuse(name, mpg123_strerror(handle.get()));
    }
    return converter.Finish();
}

}  // namespace engine
