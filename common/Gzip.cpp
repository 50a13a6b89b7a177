/*
 * Packing sizes its buffer for the worst case and compresses in a single call. Unpacking can't
 * know the size ahead, so it inflates through a fixed chunk and appends each piece after checking
 * the total. Both work on a zlib stream set up for the gzip wrapper.
 */
#include "common/Gzip.h"

#include <zlib.h>

#include <memory>

namespace {

constexpr int GzipWindow = 15 + 16;  // zlib's window bits asking for a gzip header
constexpr std::size_t Chunk = 64 * 1024;

void Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
}

// zlib's next_in may be declared without const; the cast is for that type, as deflate and inflate
// only read their input.
Bytef* In(std::string_view bytes) {
    return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
}

}  // namespace

bool Gzip::Looks(std::string_view bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

std::string Gzip::Pack(std::string_view bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, GzipWindow, 8, Z_DEFAULT_STRATEGY);
    // deflateBound covers the worst case for these settings, so one Z_FINISH call completes the
    // stream; the resize below trims the unused tail.
    std::string packed(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = In(bytes);
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

std::optional<std::string> Gzip::Unpack(std::string_view bytes, std::size_t maxBytes, std::string* error) {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindow) != Z_OK) {
        Fail(error, "gzip: no memory to unpack");
        return std::nullopt;
    }
    // Ends the inflate state on every return below; made only once the init has succeeded.
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, inflateEnd);
    stream.next_in = In(bytes);
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string unpacked;
    char chunk[Chunk];
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            // Each pass offers an empty chunk, so Z_BUF_ERROR means the input ran out before the
            // stream's end; empty input lands here too.
            Fail(error, status == Z_BUF_ERROR
                            ? "gzip: the stream is cut short"
                            : std::string("gzip: ") + (stream.msg ? stream.msg : "broken stream"));
            return std::nullopt;
        }
        const std::size_t produced = sizeof chunk - stream.avail_out;
        // Checked before appending, so the result never outgrows maxBytes; exactly maxBytes still
        // passes.
        if (unpacked.size() + produced > maxBytes) {
            Fail(error, "gzip: unpacks to more than " + std::to_string(maxBytes) + " bytes");
            return std::nullopt;
        }
        unpacked.append(chunk, produced);
        if (status == Z_STREAM_END) break;
    }
    // A second gzip member counts as trailing bytes as well.
    if (stream.avail_in != 0) {
        Fail(error, "gzip: bytes follow the stream");
        return std::nullopt;
    }
    return unpacked;
}
