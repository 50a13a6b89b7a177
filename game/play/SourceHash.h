#pragma once
// The content hash that keys a chart's records, so a renamed or moved file keeps them.

#include <string>
#include <string_view>

namespace play {

// SHA-256 of the bytes, lower-case hex.
std::string Sha256Hex(std::string_view bytes);

}  // namespace play
