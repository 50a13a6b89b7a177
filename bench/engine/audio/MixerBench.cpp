// The device callback's cost: one 512-frame buffer mixed from many playing sources.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/Mixer.h"

namespace {

void MixSources(benchmark::State& state) {
    const auto sources = static_cast<int>(state.range(0));
    constexpr int BufferFrames = 512;
    engine::Mixer mixer;
    // Looping one-second clips at staggered offsets, so every block crosses some clip ends.
    for (int i = 0; i < sources; ++i) {
        std::vector<float> samples(engine::AudioSampleRate * engine::AudioChannels,
                                   0.01f * static_cast<float>(i % 7));
        auto clip =
            std::make_shared<const engine::AudioClip>(engine::AudioClip::FromSamples(std::move(samples)));
        mixer.PlayAt(clip, -0.0137 * i, {.volume = 0.5f, .loop = true});
    }
    std::vector<float> out(BufferFrames * engine::AudioChannels);
    for (auto _ : state) {
        mixer.Mix(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * BufferFrames * sources);
}

BENCHMARK(MixSources)->Arg(1)->Arg(32);

}  // namespace
