/*
 * Encodes RGBA pixels as a PNG in memory: rows are prefixed with a filter byte, deflated together
 * by zlib and wrapped in checksummed chunks. An empty string reports bad dimensions, a buffer of
 * the wrong size or failed compression.
 */
#include "server/PngImage.h"

#include <zlib.h>

#include <string_view>

namespace server {

namespace {

// Most significant byte first, as PNG requires: 258 becomes 00 00 01 02.
void PutUint32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
    PutUint32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because the CRC covers the type and data but not the
    // length.
    const size_t start = out.size();
    out += type;
    out += data;
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
    PutUint32(out, static_cast<uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    // Widened before multiplying, so the product is not computed in int; a 2 by 2 image needs 16
    // bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return {};
    // Every row starts with filter type 0 (none).
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::string raw;
    raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(rgba.data()) + static_cast<size_t>(y) * rowBytes, rowBytes);
    }
    // Worst-case size going in; compress2 replaces it with the real size, to which packed is then
    // cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    packed.resize(packedSize);

    std::string header;
    PutUint32(header, static_cast<uint32_t>(width));
    PutUint32(header, static_cast<uint32_t>(height));
    // The explicit length keeps the zero bytes, which would otherwise end the literal early.
    header += std::string_view("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace server
