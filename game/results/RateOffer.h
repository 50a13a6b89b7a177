#pragma once
// The result screen's rate prompt: never after the tutorial, and at most once in three
// days of the year (device local date, from the engine's wall clock). The difference is taken between day
// numbers, so just after a new year it is negative and the prompt waits until the number passes the stored
// one by 3 again.

#include <chrono>

#include "engine/core/Engine.h"

class RateOffer {
public:
    RateOffer() = delete;

    static constexpr int DaysBetween = 3;

    // Day of the year of the moment in local time, 1 to 366.
    static int DayOfYear(std::chrono::system_clock::time_point moment);
    // Whether a prompt is due on day `today` after the last one on `lastDay`.
    static bool IsDue(int today, int lastDay) { return today - lastDay >= DaysBetween; }

    // Opens the rate dialog (type RATE) from the template under "Canvas" when it is due
    // today and the play was not the tutorial, and stores today as `showRateDay`.
    static void OfferAfterPlay(const engine::Template& rateLayer);
};
