#include "game/play/HitErrorStats.h"

#include <algorithm>
#include <cmath>

namespace play {

void MeanAndStdDev(std::span<const float> errors, double& meanMs, double& stdDevMs) {
    meanMs = 0;
    stdDevMs = 0;
    if (errors.empty()) return;
    double sum = 0;
    for (float error : errors) sum += error;
    const auto count = static_cast<double>(errors.size());
    meanMs = sum / count;
    double squares = 0;
    for (float error : errors) squares += (error - meanMs) * (error - meanMs);
    stdDevMs = std::sqrt(squares / count);
}

HitErrorStats HitErrorStats::Of(std::span<const float> errors) {
    HitErrorStats stats;
    stats.count = static_cast<int>(errors.size());
    if (errors.empty()) return stats;
    MeanAndStdDev(errors, stats.meanMs, stats.stdDevMs);
    std::vector<float> sorted(errors.begin(), errors.end());
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    stats.medianMs =
        sorted.size() % 2 ? sorted[middle] : (static_cast<double>(sorted[middle - 1]) + sorted[middle]) / 2;
    for (float error : errors) {
        if (error < 0) ++stats.early;
        if (error > 0) ++stats.late;
    }
    return stats;
}

std::vector<int> HitErrorHistogram(std::span<const float> errors, double binMs, double limitMs) {
    if (binMs <= 0 || limitMs <= 0) return {};
    const auto bins = static_cast<int>(std::ceil(2 * limitMs / binMs));
    std::vector<int> counts(static_cast<std::size_t>(bins), 0);
    for (float error : errors) {
        const auto bin = static_cast<int>(std::floor((error + limitMs) / binMs));
        ++counts[static_cast<std::size_t>(std::clamp(bin, 0, bins - 1))];
    }
    return counts;
}

}  // namespace play
