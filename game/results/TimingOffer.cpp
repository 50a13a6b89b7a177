/*
 * Turns the press errors of the last play into a suggested change of the timing setting. Start
 * works out the change and keeps it with the offset the play used; OnClickApply combines the two,
 * stores the result and withdraws the offer.
 */
#include "game/results/TimingOffer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/common/EngineCalls.h"
#include "game/common/NumberText.h"
#include "game/play/HitErrorStats.h"
#include "game/play/TimingAdvice.h"
#include "game/player/PlayerLocalData.h"

namespace {

void SetText(const engine::Weak<engine::Text>& label, const std::string& text) {
    if (engine::Text* shown = label.Get()) shown->text = text;
}

void Show(const engine::ObjectHandle& object, bool shown) {
    if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace

std::string TimingOffer::Question(const play::HitErrorStats& presses, int changeMs) {
    // The sign goes into the word and not the number: a median of -23.6 reads "24 ms early".
    const auto median = static_cast<int>(std::lround(std::abs(presses.medianMs)));
    return "Your presses were " + std::to_string(median) + " ms " +
           (presses.medianMs < 0 ? "early" : "late") + " on average \xE2\x80\x94 adjust timing by " +
           NumberText::SignedMs(changeMs, 0) + "?";
}

void TimingOffer::Start() {
    const play::PlayTiming& timing = PlayerLocalData::LastPlayTiming();
    const play::HitErrorStats presses = play::HitErrorStats::Of(timing.Errors());
    change = play::TimingAdvice::FromPlay(presses);
    playedWithMs = timing.timingOffsetMs;
    Show(parts.banner, change.has_value());
    if (change) SetText(parts.text, Question(presses, *change));
}

void TimingOffer::OnClickApply() {
    // The change is cleared once applied, so a second tap does nothing.
    if (!change) return;
    EngineCalls::PlaySound("tap");
    // Counted from the offset the presses were made with, not from the current setting. An offset
    // of 20 and a change of -15 give 5, which is then clamped.
    const int timing = play::TimingAdvice::Clamped(playedWithMs + *change);
    PlayerLocalData::PlayerTiming(timing);
    change.reset();
    Show(parts.apply, false);
    SetText(parts.text, "Timing is now " + NumberText::SignedMs(timing, 0) + " from the next play");
}
