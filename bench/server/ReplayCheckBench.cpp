// The server's check of an uploaded replay of a 3-minute hard chart, as a score upload runs it
// (the field's base64url decoded, the file unpacked and read, the play run on the server's copy
// of the chart), next to its decoding alone; the target is 1 ms per upload.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchSong.h"
#include "common/UrlSafeText.h"
#include "server/ReplayReferee.h"

namespace {

struct Upload {
    bench::ThreeMinuteReplay song;
    std::string field = fourbeat::Base64Url(song.file);
    server::ReplayReferee referee;

    Upload() {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("fourbeat-replay-check-" + std::to_string(::getpid()));
        std::string fault;
        const auto catalogue = server::SongCatalogue::Load(bench::WriteBenchSong(dir, song), fault);
        referee = server::ReplayReferee::Load(*catalogue, dir / "Chart");
        std::filesystem::remove_all(dir);
    }
};

const Upload& TheUpload() {
    static const Upload upload;
    return upload;
}

void JudgeThreeMinuteHardReplayUpload(benchmark::State& state) {
    const Upload& upload = TheUpload();
    int64_t score = -1;
    for (auto _ : state) {
        score = upload.referee.Judge("bench", upload.field).score.value_or(-1);
        benchmark::DoNotOptimize(score);
    }
    state.counters["fieldBytes"] = static_cast<double>(upload.field.size());
    state.counters["earnsItsScore"] = score == upload.song.replay.figures->score;
}

void DecodeThreeMinuteHardReplayField(benchmark::State& state) {
    const Upload& upload = TheUpload();
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = fourbeat::FromBase64Url(upload.field)->size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["fileBytes"] = static_cast<double>(bytes);
}

BENCHMARK(JudgeThreeMinuteHardReplayUpload)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeThreeMinuteHardReplayField)->Unit(benchmark::kMicrosecond);

}  // namespace
