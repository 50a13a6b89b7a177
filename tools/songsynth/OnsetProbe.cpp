/*
 * Measures how well a chart's notes coincide with rises in the audio. The sound is reduced to one
 * curve of energy rises per short hop, which is then sampled at each usable note time and again
 * half a step later. The shifted samples act as the control: both sets are held against one
 * threshold taken from the same curve.
 */
#include "tools/songsynth/OnsetProbe.h"

#include <algorithm>
#include <cmath>

namespace songsynth {
namespace {

constexpr double HopSeconds = 0.004;

// Band-wise rise of log energy per hop: high wherever something starts to sound.
std::vector<double> OnsetCurve(const StereoBuffer& audio) {
    const size_t hop = static_cast<size_t>(HopSeconds * audio.rate);
    const double gLow = 1.0 - std::exp(-2 * 3.14159265 * 200.0 / audio.rate);
    const double gHigh = 1.0 - std::exp(-2 * 3.14159265 * 3000.0 / audio.rate);
    double low = 0, belowHigh = 0;
    std::vector<double> curve;
    double previous[3] = {0, 0, 0};
    double energy[3] = {0, 0, 0};
    for (size_t i = 0; i < audio.left.size(); ++i) {
        const double x = 0.5 * (audio.left[i] + audio.right[i]);
        low += gLow * (x - low);
        belowHigh += gHigh * (x - belowHigh);
        // Two one-pole low-passes at about 200 and 3000 Hz split the sample into three bands that
        // add up to it again.
        const double bands[3] = {low, belowHigh - low, x - belowHigh};
        for (int b = 0; b < 3; ++b) energy[b] += bands[b] * bands[b];
        if ((i + 1) % hop == 0) {
            double rise = 0;
            for (int b = 0; b < 3; ++b) {
                // The small constant keeps the logarithm finite in silence. A band going from mean
                // energy 0.001 to 0.01 adds about 1 to the rise, and a fall adds nothing.
                const double level = std::log10(energy[b] / hop + 1e-9);
                rise += std::max(0.0, level - previous[b]);
                previous[b] = level;
                energy[b] = 0;
            }
            curve.push_back(curve.empty() ? 0.0 : rise);
        }
    }
    return curve;
}

double Strength(const std::vector<double>& curve, double seconds) {
    // The window reaches from 8 ms before to 16 ms after the time, so a slightly early or late
    // onset still counts. For 1 s it covers hops 248 to 254.
    const long from = std::lround((seconds - 0.008) / HopSeconds);
    const long to = std::lround((seconds + 0.016) / HopSeconds);
    double best = 0;
    for (long k = std::max(0L, from); k <= to && k < long(curve.size()); ++k) best = std::max(best, curve[k]);
    return best;
}

// Works on a copy because nth_element reorders it; for an even count the upper middle value is
// returned, so 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace

OnsetFigures ProbeOnsets(const StereoBuffer& audio, const Chart& chart, double stepSeconds) {
    const std::vector<double> curve = OnsetCurve(audio);
    // A clear onset: a rise that only the top few percent of all hops reach.
    std::vector<double> sorted = curve;
    std::sort(sorted.begin(), sorted.end());
    const double threshold = sorted.empty() ? 0 : sorted[sorted.size() * 97 / 100];
    OnsetFigures out;
    std::vector<double> on, off;
    double lastTime = -1;
    for (const ChartNote& note : chart.notes) {
        const double t = note.timeMs / 1000.0;
        // Notes of a chord must be adjacent in the list to be merged, and a note needs room for
        // its shifted partner before the last 0.05 seconds.
        if (t == lastTime || t + stepSeconds > audio.Seconds() - 0.05) continue;  // chords count once
        lastTime = t;
        on.push_back(Strength(curve, t));
        off.push_back(Strength(curve, t + stepSeconds / 2));
    }
    out.notes = static_cast<int>(on.size());
    // Leaves the shares at 0 and avoids dividing by an empty count.
    if (on.empty()) return out;
    auto share = [&](const std::vector<double>& values) {
        return double(std::count_if(values.begin(), values.end(), [&](double v) { return v >= threshold; })) /
               values.size();
    };
    out.onBeatShare = share(on);
    out.offBeatShare = share(off);
    int stronger = 0;
    for (size_t i = 0; i < on.size(); ++i) stronger += on[i] >= 2.0 * off[i];
    out.strongerShare = double(stronger) / on.size();
    out.medianOnBeat = Median(on);
    out.medianOffBeat = Median(off);
    return out;
}

}  // namespace songsynth
