#pragma once
// The replay file: a JSON document (docs/replay-format.md), gzip-packed on disk; plain JSON
// is read as well. Reading is bounded in bytes and events, and every fault is named.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/play/Replay.h"

namespace play {

struct ReplayReading {
    std::optional<Replay> replay;  // none when the file could not be read
    std::string error;             // why, in words
};

class ReplayFormat {
public:
    ReplayFormat() = delete;

    static constexpr const char* FormatName = "fourbeat-replay";
    static constexpr std::size_t MaxFileBytes = 4 << 20;       // a packed or plain file
    static constexpr std::size_t MaxDocumentBytes = 16 << 20;  // the JSON it unpacks to
    static constexpr std::size_t MaxEvents = 100'000;
    static constexpr double MaxTimeMs = 24.0 * 3600 * 1000;  // an event's time either way of zero
    static constexpr int MaxTimingOffsetMs = 1000;

    // The document as JSON text.
    static std::string Json(const Replay& replay);
    // The file's bytes: the document, gzip-packed.
    static std::string File(const Replay& replay);
    // A file's bytes, packed or plain, unpacking to at most maxDocumentBytes.
    static ReplayReading Read(std::string_view bytes, std::size_t maxDocumentBytes = MaxDocumentBytes);
    // The figures as one JSON line, as the game prints a play's figures.
    static std::string FiguresJson(const ReplayFigures& figures);
};

}  // namespace play
