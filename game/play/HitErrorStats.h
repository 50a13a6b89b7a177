#pragma once
// The figures of a set of signed press errors (ms, negative early, positive late): what the
// result screen prints beside its plots and what the timing advice reads.

#include <span>
#include <vector>

namespace play {

struct HitErrorStats {
    int count = 0;        // presses
    double meanMs = 0;    // 0 without presses
    double medianMs = 0;  // the middle error; the mean of the two middle ones for an even count
    double stdDevMs = 0;  // population standard deviation
    int early = 0;        // errors below 0
    int late = 0;         // errors above 0; an exact 0 is neither

    static HitErrorStats Of(std::span<const float> errors);
};

// The mean and the population standard deviation alone, in the order a play's record has
// always summed them.
void MeanAndStdDev(std::span<const float> errors, double& meanMs, double& stdDevMs);

// Counts of the errors in bins of binMs from -limitMs to +limitMs; an error beyond the limit
// counts in the outermost bin of its side.
std::vector<int> HitErrorHistogram(std::span<const float> errors, double binMs, double limitMs);

}  // namespace play
