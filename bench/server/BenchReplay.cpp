// fourbeat-bench-replay DIR: writes the ranking bench's song with replays into DIR (its
// catalogue and chart, see BenchSong.h), the replay's upload field (base64url of its file) to
// DIR/replay.field, and prints the score the replay earns, which its uploads send as their point.

#include <cstdio>
#include <fstream>

#include "BenchSong.h"
#include "common/UrlSafeText.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fourbeat-bench-replay DIR\n");
        return 2;
    }
    const bench::ThreeMinuteReplay song;
    bench::WriteBenchSong(argv[1], song);
    std::ofstream(std::filesystem::path(argv[1]) / "replay.field") << fourbeat::Base64Url(song.file);
    std::printf("%d\n", song.replay.figures->score);
    return 0;
}
