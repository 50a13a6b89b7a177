/*
 * Returns the id stored in the preferences, or builds one from random bytes and stores it before
 * returning it.
 */
#include "engine/services/KeptDeviceId.h"

#include <random>

#include "engine/services/Preferences.h"

namespace engine {
namespace {

// A random version-4 UUID in lowercase hex, 8-4-4-4-12.
std::string NewUniqueId() {
    std::random_device entropy;
    unsigned char bytes[16];
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(entropy());
    // The high nibble becomes 4, the version (0xff gives 0x4f); in byte 8 the top two bits become
    // 10, the variant (0xff gives 0xbf).
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    static constexpr char Hex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += Hex[bytes[i] >> 4];
        id += Hex[bytes[i] & 15];
    }
    return id;
}

}  // namespace

std::string KeptDeviceId(Preferences& preferences, std::string_view key) {
    std::string id = preferences.GetString(key);
    // An absent entry, an int entry and empty text all read as empty here, so each leads to a new
    // id.
    if (id.empty()) {
        id = NewUniqueId();
        preferences.SetString(key, id);
    }
    return id;
}

}  // namespace engine
