#pragma once
// gzip streams in memory, through zlib. Unpacking is bounded: a small stream that would
// unpack to more than the caller allows is refused before it is all unpacked.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class Gzip {
public:
    Gzip() = delete;

    // Whether bytes start as a gzip stream does.
    static bool Looks(std::string_view bytes);
    // The bytes packed as one gzip stream.
    static std::string Pack(std::string_view bytes);
    // The bytes a gzip stream holds, at most maxBytes; nullopt with the reason in *error when
    // the stream is broken, truncated, followed by more bytes, or unpacks to more.
    static std::optional<std::string> Unpack(std::string_view stream, std::size_t maxBytes,
                                             std::string* error = nullptr);
};
