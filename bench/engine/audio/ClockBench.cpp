// The audio clock against a simulated sound card whose true playing position is known:
// steady, with jitter, with callbacks in bursts of four, through a 400 ms stall and on a card
// 4 % fast. Counters in milliseconds: the worst and mean distance from the truth after the
// first three seconds, the most it was ever ahead, and with a stall the most it was ahead from
// the stall's start to 100 ms after its end.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "SimulatedDevice.h"
#include "engine/audio/HeardClock.h"

namespace {

void Clock(benchmark::State& state, engine::test::DeviceScript script) {
    script.seconds = 20;
    engine::test::SimulatedDevice device(script);
    double worst = 0, total = 0, ahead = 0, aheadOfStall = 0;
    int samples = 0;
    for (auto _ : state) {
        engine::HeardClock clock(script.periodFrames, 48000, 2.0 * script.periodFrames);
        std::size_t next = 0;
        double heard = 0;
        worst = total = ahead = aheadOfStall = 0;
        samples = 0;
        for (double t = 0; t < script.seconds; t += 0.001) {
            while (next < device.Callbacks().size() && device.Callbacks()[next].time <= t) {
                clock.Callback(device.Callbacks()[next].time, device.Callbacks()[next].frames);
                ++next;
            }
            heard = std::max(heard, clock.HeardFrame(t));
            const double error = (heard - device.TrueFrame(t)) / 48000 * 1000;
            ahead = std::max(ahead, error);
            if (script.stallAt >= 0 && t >= script.stallAt && t < script.stallAt + script.stallSeconds + 0.1)
                aheadOfStall = std::max(aheadOfStall, error);
            if (t < 3) continue;
            worst = std::max(worst, std::abs(error));
            total += std::abs(error);
            ++samples;
        }
    }
    state.counters["worstMs"] = worst;
    state.counters["meanMs"] = samples ? total / samples : 0;
    state.counters["mostAheadMs"] = ahead;
    if (script.stallAt >= 0) state.counters["aheadOfStallMs"] = aheadOfStall;
}

BENCHMARK_CAPTURE(Clock, Steady, {});
BENCHMARK_CAPTURE(Clock, Jitter2ms, {.jitter = 0.002});
BENCHMARK_CAPTURE(Clock, BurstsOfFour, {.jitter = 0.001, .burst = 4});
BENCHMARK_CAPTURE(Clock, Stall400ms, {.jitter = 0.001, .stallAt = 10, .stallSeconds = 0.4});
BENCHMARK_CAPTURE(Clock, Stall400msOnTime, {.stallAt = 10, .stallSeconds = 0.4});
BENCHMARK_CAPTURE(Clock, Fast4Percent, {.rate = 48000 * 1.04, .jitter = 0.001});
BENCHMARK_CAPTURE(Clock, Slow4Percent, {.rate = 48000 * 0.96, .jitter = 0.001});
BENCHMARK_CAPTURE(Clock, Buffer512, {.periodFrames = 512, .jitter = 0.002});

}  // namespace
