#include "engine/render/PictureHeader.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::array<std::uint8_t, 8> PngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t BigEndian(Bytes bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value << 8 | bytes[at + i];
    return value;
}

bool StartsWith(Bytes bytes, Bytes prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// The first chunk of a PNG is its IHDR: width and height, four bytes each.
std::optional<PictureHeader> ReadPng(Bytes bytes, std::string& fault) {
    constexpr std::size_t ihdr = PngSignature.size();
    if (bytes.size() < ihdr + 16 || BigEndian(bytes, ihdr, 4) != 13 ||
        !std::equal(bytes.begin() + ihdr + 4, bytes.begin() + ihdr + 8, std::begin("IHDR"))) {
        fault = "a PNG without its header";
        return std::nullopt;
    }
    // Every chunk must lie inside the bytes, up to the closing IEND: libpng, fed from memory,
    // would otherwise go on reading (and checksumming) whatever a chunk's length claims.
    for (std::size_t at = ihdr;;) {
        if (bytes.size() - at < 12) {
            fault = "a PNG cut short";
            return std::nullopt;
        }
        const std::size_t length = BigEndian(bytes, at, 4);
        if (length > bytes.size() - at - 12) {
            fault = "a PNG chunk longer than the file";
            return std::nullopt;
        }
        if (std::equal(bytes.begin() + at + 4, bytes.begin() + at + 8, std::begin("IEND"))) break;
        at += 12 + length;
    }
    const std::uint32_t width = BigEndian(bytes, ihdr + 8, 4);
    const std::uint32_t height = BigEndian(bytes, ihdr + 12, 4);
    PictureHeader header{PictureHeader::Format::Png,
                         static_cast<int>(std::min<std::uint32_t>(width, 1u << 30)),
                         static_cast<int>(std::min<std::uint32_t>(height, 1u << 30))};
    return header;
}

// The size of a JPEG is in its start-of-frame segment, somewhere after the segments
// before it; the scan data begins only after it.
std::optional<PictureHeader> ReadJpeg(Bytes bytes, std::string& fault) {
    std::size_t at = 2;  // after the start-of-image marker
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xff) break;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xff) {  // fill byte before a marker
            ++at;
            continue;
        }
        const std::size_t length = BigEndian(bytes, at + 2, 2);
        if (length < 2) break;
        const bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            if (length < 7 || at + 2 + 7 > bytes.size()) break;
            return PictureHeader{PictureHeader::Format::Jpeg, static_cast<int>(BigEndian(bytes, at + 7, 2)),
                                 static_cast<int>(BigEndian(bytes, at + 5, 2))};
        }
        if (marker == 0xda || marker == 0xd9) break;  // scan data or the end, and no frame yet
        at += 2 + length;
    }
    fault = "a JPEG without its frame header";
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> PictureHeader::Read(Bytes bytes, std::string& fault) {
    constexpr std::array<std::uint8_t, 3> jpegStart{0xff, 0xd8, 0xff};
    std::optional<PictureHeader> header;
    if (StartsWith(bytes, PngSignature)) {
        header = ReadPng(bytes, fault);
    } else if (StartsWith(bytes, jpegStart)) {
        header = ReadJpeg(bytes, fault);
    } else {
        fault = "not a PNG or JPEG picture";
    }
    if (!header) return std::nullopt;
    if (header->width < 1 || header->height < 1 || header->width > MaxSide || header->height > MaxSide) {
        fault = "a picture of " + std::to_string(header->width) + " x " + std::to_string(header->height) +
                " pixels; at most " + std::to_string(MaxSide) + " x " + std::to_string(MaxSide) + " are read";
        return std::nullopt;
    }
    return header;
}

}  // namespace engine
