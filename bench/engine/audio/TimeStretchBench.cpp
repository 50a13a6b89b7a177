// What a practice rate costs when a play loads: the longest shipped song stretched, next to
// decoding it alone.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/TimeStretch.h"

namespace {

// The longest song in the shipped music folder.
std::filesystem::path LongestSong() {
    std::filesystem::path longest;
    double length = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FOURBEAT_ASSETS "/Resources/music")) {
        const engine::AudioClip clip = engine::AudioClip::Load(entry.path());
        if (clip.Length() > length) {
            length = clip.Length();
            longest = entry.path();
        }
    }
    return longest;
}

const std::filesystem::path& Song() {
    static const std::filesystem::path song = LongestSong();
    return song;
}

void DecodeSong(benchmark::State& state) {
    for (auto _ : state) {
        const engine::AudioClip clip = engine::AudioClip::Load(Song());
        benchmark::DoNotOptimize(clip.Samples().data());
    }
    state.SetLabel(Song().filename().string());
}

// The rate in hundredths.
void DecodeAndStretchSong(benchmark::State& state) {
    const double rate = static_cast<double>(state.range(0)) / 100;
    for (auto _ : state) {
        const engine::AudioClip clip = engine::AudioClip::Load(Song());
        const engine::AudioClip stretched = engine::TimeStretched(clip, rate);
        benchmark::DoNotOptimize(stretched.Samples().data());
    }
    state.SetLabel(Song().filename().string());
}

BENCHMARK(DecodeSong)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeAndStretchSong)->Arg(75)->Arg(85)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace
