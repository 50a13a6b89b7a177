/*
 * Hashes the user's id and name with SHA-256 and paints a picture from the bytes: the first two
 * give the hue that ink and paper share, the next two switch the pattern's cells on or off, and
 * the last four become the version text. Both public functions start from the same digest, so they
 * must be given the same id and name to match. Nothing is stored, and equal input gives equal
 * pixels.
 */
#include "server/ProfilePicture.h"

#include <openssl/sha.h>

#include <array>
#include <cmath>
#include <vector>

#include "server/PngImage.h"

namespace server {

namespace {

using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

Digest PictureDigest(int64_t userId, const std::string& userName) {
    // The line break ends the id, so id 1 with name "23" and id 12 with name "3" hash different
    // text.
    const std::string seed = std::to_string(userId) + "\n" + userName;
    Digest digest{};
    SHA256(reinterpret_cast<const unsigned char*>(seed.data()), seed.size(), digest.data());
    return digest;
}

struct Rgb {
    uint8_t r, g, b;
};

// A saturated colour of the hue (0..1) at the lightness, for the pattern and its backdrop.
Rgb FromHue(double hue, double lightness) {
    const double chroma = (1 - std::abs(2 * lightness - 1)) * 0.65;
    const double h = hue * 6;
    const double x = chroma * (1 - std::abs(std::fmod(h, 2) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
        case 0:
            r = chroma, g = x;
            break;
        case 1:
            r = x, g = chroma;
            break;
        case 2:
            g = chroma, b = x;
            break;
        case 3:
            g = x, b = chroma;
            break;
        case 4:
            r = x, b = chroma;
            break;
        default:
            r = chroma, b = x;
            break;
    }
    // Lifts all three channels so that their middle is the lightness: at 0.5 chroma is 0.65 and m
    // is 0.175, giving channels from 45 to 210.
    const double m = lightness - chroma / 2;
    const auto channel = [m](double v) { return static_cast<uint8_t>(std::lround((v + m) * 255)); };
    return {channel(r), channel(g), channel(b)};
}

}  // namespace

std::string DrawProfilePicture(int64_t userId, const std::string& userName) {
    const Digest digest = PictureDigest(userId, userName);
    // Sixteen bits over 65536 stay below 1, so the hue's sector in FromHue is 0 to 5.
    const double hue = static_cast<double>(digest[0] | (digest[1] << 8)) / 65536.0;
    const Rgb ink = FromHue(hue, 0.5);
    const Rgb paper = FromHue(hue, 0.92);
    // Cells of the left three columns come from the digest's bits; the right two mirror them.
    std::array<std::array<bool, 5>, 5> cells{};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Bits 0 to 14 lie in bytes 2 and 3: row 2, column 2 is bit 8, the lowest of byte 3.
            // Column 2 is its own mirror.
            const int bit = row * 3 + column;
            const bool on = (digest[2 + bit / 8] >> (bit % 8)) & 1;
            cells[row][column] = cells[row][4 - column] = on;
        }
    }
    constexpr int Size = ProfilePictureSize;
    constexpr int Margin = 14;
    constexpr int Cell = (Size - 2 * Margin) / 5;
    std::vector<uint8_t> rgba(static_cast<size_t>(Size) * Size * 4);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const int column = (x - Margin) / Cell;
            const int row = (y - Margin) / Cell;
            // Division rounds towards zero, so x = 13 also gives column 0; the comparisons with
            // Margin keep the left and top borders blank. The pattern covers pixels 14 to 113.
            const bool inside = x >= Margin && y >= Margin && column < 5 && row < 5;
            const Rgb colour = inside && cells[row][column] ? ink : paper;
            uint8_t* pixel = &rgba[(static_cast<size_t>(y) * Size + x) * 4];
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
            pixel[3] = 255;
        }
    }
    return EncodePng(Size, Size, rgba);
}

std::string ProfilePictureVersion(int64_t userId, const std::string& userName) {
    const Digest digest = PictureDigest(userId, userName);
    static const char hex[] = "0123456789abcdef";
    std::string version;
    for (int i = 28; i < 32; ++i) {
        version += hex[digest[i] >> 4];
        version += hex[digest[i] & 15];
    }
    return version;
}

}  // namespace server
