// MainSceneScriptController's energy: one unit back every recoverTime seconds of wall-clock
// time up to MaxEnergy, credited for the time away when the scene opens and counted down
// on screen while it is open.

#include <cstdio>

#include "engine/ui/Text.h"
#include "game/common/EngineCalls.h"
#include "game/library/MainSceneScriptController.h"
#include "game/player/DateTimeText.h"
#include "game/player/PlayerLocalData.h"
#include "game/player/TopBar.h"

namespace {

using Clock = std::chrono::system_clock;

// Whole seconds from `from` to `to`, truncated toward zero; negative for a clock set back.
long long SecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration_cast<std::chrono::seconds>(to - from).count();
}

}  // namespace

void MainSceneScriptController::CatchUpEnergy() {
    const Clock::time_point now = EngineCalls::Now();
    if (PlayerLocalData::PlayerEnergy() >= MaxEnergy) {
        TopBar::ShowRecoveryTimer(false);
        return;
    }
    const std::optional<Clock::time_point> start = DateTimeText::Parse(PlayerLocalData::energyTimeCount());
    if (!start) {
        // No period runs (or its text is unreadable): one starts now.
        PlayerLocalData::energyTimeCount(DateTimeText::Format(now));
        lasttime = now;
        return;
    }
    lasttime = *start;
    const long long elapsed = SecondsBetween(*start, now);
    if (elapsed < recoverTime) return;
    long long credit = elapsed / recoverTime;
    // The credit and its period's new start are one change: a kill between them credits twice.
    const engine::PreferenceGroup group = PlayerLocalData::Group();
    if (PlayerLocalData::PlayerEnergy() + credit > MaxEnergy)
        credit = MaxEnergy - PlayerLocalData::PlayerEnergy();
    PlayerLocalData::PlayerEnergy(PlayerLocalData::PlayerEnergy() + static_cast<int>(credit));
    if (PlayerLocalData::PlayerEnergy() >= MaxEnergy) {
        PlayerLocalData::energyTimeCount("");
        TopBar::ShowRecoveryTimer(false);
        return;
    }
    const std::string next = DateTimeText::Format(*start + std::chrono::seconds(credit * recoverTime));
    PlayerLocalData::energyTimeCount(next);
    lasttime = DateTimeText::Parse(next).value_or(*start);
}

void MainSceneScriptController::SetTimeText() {
    if (PlayerLocalData::PlayerEnergy() >= MaxEnergy) return;
    const Clock::time_point now = EngineCalls::Now();
    double left = recoverTime - std::chrono::duration<double>(now - lasttime).count();
    if (left <= 0) {
        lasttime = now;
        PlayerLocalData::PlayerEnergy(PlayerLocalData::PlayerEnergy() + 1);
        TopBar::ShowEnergy();
        const bool full = PlayerLocalData::PlayerEnergy() >= MaxEnergy;
        PlayerLocalData::energyTimeCount(full ? "" : DateTimeText::Format(now));
        if (full) TopBar::ShowRecoveryTimer(false);
    }
    // The minutes and seconds of what is left; the tick that credits shows 00:00.
    const long long seconds = left > 0 ? static_cast<long long>(left) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (seconds / 60) % 60, seconds % 60);
    if (engine::Text* label = countText.Get()) label->text = text;
}
