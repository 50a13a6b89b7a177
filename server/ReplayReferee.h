#pragma once
// The check of an uploaded replay: the charts of the catalogue's songs, read once at start,
// and the play core that plays a replay back on them. What a replay earns is the score that
// is kept; the upload's own point must be that.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "game/play/PlayChart.h"
#include "server/SongCatalogue.h"

namespace server {

class ReplayReferee {
public:
    // A packed replay field (base64url of the file) longer than this is refused unread.
    static constexpr std::size_t MaxFieldBytes = 96 * 1024;
    // What a replay may unpack to: a 3-minute hard chart's is under 100 KB.
    static constexpr std::size_t MaxDocumentBytes = 2 << 20;

    struct Verdict {
        std::optional<int64_t> score;  // what the replay earns; none when it is refused
        std::string refusal;           // why, in words
        std::string packed;            // the replay file's bytes, to keep with the score
    };

    ReplayReferee() = default;
    // The chart of each song of the catalogue, from chartFolder; a song whose chart cannot be
    // read is left out, named in *skipped.
    static ReplayReferee Load(const SongCatalogue& catalogue, const std::filesystem::path& chartFolder,
                              std::string* skipped = nullptr);

    // Plays the uploaded replay of the song back and says what it earns.
    Verdict Judge(const std::string& songId, std::string_view field) const;
    bool Knows(const std::string& songId) const { return charts.count(songId) > 0; }

private:
    struct Song {
        play::PlayChart chart;
        int life = 0;  // the song's starting life
    };
    std::unordered_map<std::string, Song> charts;
};

}  // namespace server
