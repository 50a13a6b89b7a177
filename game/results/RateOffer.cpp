/*
 * Compares today's day number with the stored one after a play and opens the rate dialog when
 * enough days lie between.
 */
#include "game/results/RateOffer.h"

#include <ctime>

#include "game/common/EngineCalls.h"
#include "game/player/PlayerLocalData.h"
#include "game/player/ratePanel.h"

int RateOffer::DayOfYear(std::chrono::system_clock::time_point moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_yday counts from 0, so 1 January gives 1.
    return local.tm_yday + 1;
}

void RateOffer::OfferAfterPlay(const engine::Template& rateLayer) {
    if (PlayerLocalData::chartFileName().value_or("") == EngineCalls::TutorialChart) return;
    const int today = DayOfYear(EngineCalls::Now());
    if (!IsDue(today, PlayerLocalData::showRateDay())) return;
    ratePanel::Open(rateLayer, rateType::RATE);
    // Stored whatever Open returned. With 100 stored, the next prompt is due from day 103.
    PlayerLocalData::showRateDay(today);
}
