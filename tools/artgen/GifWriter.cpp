/*
 * Turns RGBA frames into a looping animated GIF, built whole in memory and then written in one go.
 * Each pixel is blended over black and reduced to an index into a fixed colour cube; the indices
 * are LZW-compressed, cut into length-prefixed blocks and appended after the frame's header. The
 * global palette is laid out with the same cube arithmetic as the index, so the two must change
 * together.
 */
#include "tools/artgen/GifWriter.h"

#include <fstream>
#include <iostream>
#include <unordered_map>

namespace artgen {
namespace {

// 6 reds x 7 greens x 6 blues: green gets the extra level, the eye is most sensitive to it.
constexpr int Reds = 6, Greens = 7, Blues = 6;

// Rounds to the nearest step instead of cutting down: with 6 levels, 25 gives 252 / 255 = 0 and 26
// gives 257 / 255 = 1.
int Level(uint8_t v, int levels) {
    return (v * (levels - 1) + 127) / 255;
}

void Put16(std::string& out, int v) {
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
}

class BitWriter {
public:
    // Codes go in lowest bit first, as GIF wants. Fewer than 8 bits remain between calls, so a
    // 12-bit code fits the 32-bit buffer.
    void Write(int code, int bits) {
        buffer_ |= uint32_t(code) << count_;
        count_ += bits;
        while (count_ >= 8) {
            bytes_.push_back(uint8_t(buffer_ & 0xff));
            buffer_ >>= 8;
            count_ -= 8;
        }
    }
    std::vector<uint8_t> Finish() {
        if (count_ > 0) bytes_.push_back(uint8_t(buffer_ & 0xff));
        return bytes_;
    }

private:
    std::vector<uint8_t> bytes_;
    uint32_t buffer_ = 0;
    int count_ = 0;
};

}  // namespace

uint8_t PaletteIndex(uint8_t r, uint8_t g, uint8_t b) {
    return uint8_t((Level(r, Reds) * Greens + Level(g, Greens)) * Blues + Level(b, Blues));
}

// The indices 5, 5, 5 become the codes Clear, 5, 258, End: the pair (5, 5) is stored as entry 258
// and matched by the next step.
std::vector<uint8_t> LzwEncode(const std::vector<uint8_t>& indices) {
    constexpr int MinCodeSize = 8, Clear = 256, End = 257;
    BitWriter out;
    std::unordered_map<uint32_t, int> table;
    int codeSize = MinCodeSize + 1, maxCode = End;
    out.Write(Clear, codeSize);
    if (indices.empty()) {
        out.Write(End, codeSize);
        return out.Finish();
    }
    int current = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        const uint32_t key = (uint32_t(current) << 8) | indices[i];
        auto found = table.find(key);
        if (found != table.end()) {
            current = found->second;
            continue;
        }
        out.Write(current, codeSize);
        table[key] = ++maxCode;
        // The decoder's table lags one entry behind, so the width grows when entry 512 is added,
        // not 511.
        if (maxCode >= (1 << codeSize)) ++codeSize;
        // Clear still goes out in 12 bits, before the width drops back to 9; the reset keeps codes
        // from needing 13.
        if (maxCode == 4095) {
            out.Write(Clear, codeSize);
            table.clear();
            codeSize = MinCodeSize + 1;
            maxCode = End;
        }
        current = indices[i];
    }
    out.Write(current, codeSize);
    out.Write(End, codeSize);
    return out.Finish();
}

bool WriteGif(const std::filesystem::path& file, int width, int height, const std::vector<GifFrame>& frames) {
    std::string out = "GIF89a";
    Put16(out, width);
    Put16(out, height);
    out += char(0xF7);  // global table of 256 colours
    out += char(0);
    out += char(0);
    for (int i = 0; i < 256; ++i) {
        const int r = i / (Greens * Blues), g = (i / Blues) % Greens, b = i % Blues;
        // The last four entries are black padding, as the size of a GIF colour table must be a
        // power of two.
        const bool used = i < Reds * Greens * Blues;
        out += char(used ? r * 255 / (Reds - 1) : 0);
        out += char(used ? g * 255 / (Greens - 1) : 0);
        out += char(used ? b * 255 / (Blues - 1) : 0);
    }
    // The explicit length keeps the zero bytes, at which a plain literal would be cut.
    out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const GifFrame& frame : frames) {
        out += std::string("\x21\xF9\x04\x04", 4);
        Put16(out, frame.delayCentiseconds);
        out += std::string("\x00\x00", 2);
        out += char(0x2C);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, width);
        Put16(out, height);
        out += char(0);
        std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
        for (size_t p = 0; p < indices.size(); ++p) {
            const uint8_t* c = &frame.rgba[p * 4];
            const int a = c[3];
            indices[p] =
                PaletteIndex(uint8_t(c[0] * a / 255), uint8_t(c[1] * a / 255), uint8_t(c[2] * a / 255));
        }
        out += char(8);
        const std::vector<uint8_t> data = LzwEncode(indices);
        for (size_t at = 0; at < data.size(); at += 255) {
            const size_t n = std::min<size_t>(255, data.size() - at);
            out += char(n);
            out.append(reinterpret_cast<const char*>(data.data() + at), n);
        }
        out += char(0);
    }
    out += char(0x3B);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!stream) {
        std::cerr << "artgen: " << file.string() << ": cannot be written\n";
        return false;
    }
    return true;
}

}  // namespace artgen
