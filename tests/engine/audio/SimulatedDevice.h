#pragma once
// A sound card on a script: it plays buffer k at its own rate from the moment it needs it,
// asks for each buffer when the one before starts playing (two held), and the script bends
// when those requests arrive: jitter, bursts, a stall. Late data makes it wait (an underrun),
// and it plays on from there. Truth is the frame it plays at any moment.

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace engine::test {

struct DeviceScript {
    int periodFrames = 256;
    double rate = 48000;  // frames the card really plays per second
    double jitter = 0;    // seconds: each request arrives up to this much early or late
    int burst = 1;        // requests that arrive together, at the first one's time
    double stallAt = -1;  // seconds: requests due in [stallAt, stallAt + stallSeconds) wait to its end
    double stallSeconds = 0;
    double seconds = 10;  // length of the run
    std::uint32_t seed = 1;
};

class SimulatedDevice {
public:
    struct Callback {
        double time;          // wall seconds
        std::int64_t frames;  // handed over after it
    };

    explicit SimulatedDevice(const DeviceScript& script) : n(script.periodFrames) {
        const double period = n / script.rate;
        std::mt19937 random(script.seed);
        std::uniform_real_distribution<double> jitter(-script.jitter, script.jitter);
        double start = script.jitter + period;  // buffer 0 plays once the first request is surely in
        double groupRequest = 0;
        for (std::int64_t k = 0; start + (k - 1) * period < script.seconds; ++k) {
            double need = start + k * period;
            double request = need - period;  // when buffer k - 1 starts
            if (k % script.burst == 0) groupRequest = request;
            double arrives = std::max(0.0, groupRequest + jitter(random));
            if (arrives >= script.stallAt && arrives < script.stallAt + script.stallSeconds)
                arrives = script.stallAt + script.stallSeconds;
            if (!callbacks.empty()) arrives = std::max(arrives, callbacks.back().time);
            if (arrives > need) {  // late: the card waits for it
                start += arrives - need;
                need = arrives;
            }
            callbacks.push_back({arrives, (k + 1) * n});
            plays.push_back(need);
            playPeriod = period;
        }
    }

    const std::vector<Callback>& Callbacks() const { return callbacks; }

    // The frame the card plays at wall time t.
    double TrueFrame(double t) const {
        auto after = std::upper_bound(plays.begin(), plays.end(), t);
        if (after == plays.begin()) return 0;
        const auto k = static_cast<std::int64_t>(after - plays.begin()) - 1;
        const double into = std::min(t - plays[static_cast<std::size_t>(k)], playPeriod);
        return static_cast<double>(k * n) + into / playPeriod * n;
    }

private:
    int n;
    double playPeriod = 0;
    std::vector<Callback> callbacks;
    std::vector<double> plays;  // wall time at which buffer k starts playing
};

}  // namespace engine::test
