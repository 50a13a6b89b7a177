/*
 * Runs a tap test against a metronome on the audio clock. Enabling binds the lane keys and
 * restarts the session; Update then hands upcoming beats to the audio, while each pointer press
 * becomes an error in milliseconds that joins taps and renews the suggestion. Show redraws the
 * labels from those two, and applying writes the suggestion to the player's data. Nothing is
 * scheduled or measured until Restart has set the beat.
 */
#include "game/gameplay/TimingCalibration.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputRouter.h"
#include "engine/platform/Services.h"
#include "engine/ui/Text.h"
#include "game/common/EngineCalls.h"
#include "game/common/NumberText.h"
#include "game/common/ResourceFiles.h"
#include "game/gameplay/LaneKeys.h"
#include "game/play/HitErrorStats.h"
#include "game/play/TimingAdvice.h"
#include "game/player/PlayerLocalData.h"

namespace {

void SetText(const engine::Weak<engine::Text>& label, const std::string& text) {
    if (engine::Text* shown = label.Get()) shown->text = text;
}

engine::Audio* AudioOf(engine::Engine& engine) {
    return engine::GetServices(engine).audio.get();
}

}  // namespace

void TimingCalibration::OnEnable() {
    if (!click) click = ResourceFiles::Sound("Audio/time1");
    if (engine::InputRouter* router = engine::InputRouter::Current())
        LaneKeys(*router).BindTaps(gameObject());
    Restart();
}

// Restart runs this too. Clearing the beat makes Update and OnPointerDown return early until the
// next Restart, while the taps are left for Restart to drop.
void TimingCalibration::OnDisable() {
    engine::Audio* audio = AudioOf(gameObject().GetEngine());
    for (engine::AudioSourceId source : sources)
        if (audio) audio->Stop(source);
    sources.clear();
    beat.reset();
}

void TimingCalibration::Restart() {
    // Beats of the old session may already be waiting in the audio, up to ScheduleSeconds ahead,
    // and would sound over the new beat if they were not stopped.
    OnDisable();
    taps.clear();
    suggestion.reset();
    engine::Audio* audio = AudioOf(gameObject().GetEngine());
    beat.emplace((audio ? audio->ClockTime() : 0) + LeadSeconds);
    nextBeat = 0;
    Show();
}

void TimingCalibration::Update() {
    engine::Audio* audio = AudioOf(gameObject().GetEngine());
    if (!beat || !audio || !click) return;
    const double now = audio->ClockTime();
    // Beats already heard are gone from the list; the next ones are scheduled on the clock.
    std::erase_if(sources, [audio](engine::AudioSourceId source) { return !audio->IsPlaying(source); });
    while (beat->Beat(nextBeat) < now + ScheduleSeconds) {
        // A beat already past, say after a long frame, is counted but not played, since its click
        // would come late. With the clock at 5.0, beats from 5.0 up to but not including 6.0 are
        // handed over.
        if (beat->Beat(nextBeat) >= now) sources.push_back(audio->PlayScheduled(click, beat->Beat(nextBeat)));
        ++nextBeat;
    }
}

void TimingCalibration::OnPointerDown(const engine::PointerEvent& event) {
    engine::Engine& engine = gameObject().GetEngine();
    engine::Audio* audio = AudioOf(engine);
    if (!beat || !audio) return;
    // The event's age on the frame clock is carried over to the audio clock, so the tap is judged
    // by when it was made, not by when this frame handles it.
    const double tap = audio->ClockTimeAgo(engine.GetTime().unscaledTime - event.time);
    const std::optional<float> error = beat->ErrorMs(tap);
    if (!error) return;  // well before the first beat
    taps.push_back(*error);
    suggestion = play::TimingAdvice::FromTaps(play::HitErrorStats::Of(taps));
    Show();
}

void TimingCalibration::Show() {
    const int count = static_cast<int>(taps.size());
    const bool enough = count >= play::TimingAdvice::CalibrationTaps;
    SetText(parts.taps, enough ? "Taps: " + std::to_string(count)
                               : "Taps: " + std::to_string(count) + " / " +
                                     std::to_string(play::TimingAdvice::CalibrationTaps));
    if (engine::GameObject* apply = parts.apply.Get()) apply->SetActive(suggestion.has_value());
    if (!enough) {
        SetText(parts.figures, "");
        SetText(parts.advice, "");
        return;
    }
    const play::HitErrorStats stats = play::HitErrorStats::Of(taps);
    SetText(parts.figures, "Median " + NumberText::SignedMs(stats.medianMs, 1) + "    Spread " +
                               NumberText::SignedMs(stats.stdDevMs, 1, false));
    // Enough taps can still yield no suggestion; the figures stay visible and the advice asks for
    // steadier taps.
    SetText(parts.advice,
            suggestion ? "Suggested timing: " + NumberText::SignedMs(*suggestion, 0) : "Tap more evenly");
}

void TimingCalibration::OnClickApply() {
    if (!suggestion) return;
    EngineCalls::PlaySound("tap");
    PlayerLocalData::PlayerTiming(*suggestion);
    SetText(parts.advice, "Timing set to " + NumberText::SignedMs(*suggestion, 0));
    if (engine::GameObject* apply = parts.apply.Get()) apply->SetActive(false);
    if (applied) applied();
}

void TimingCalibration::OnClickAgain() {
    EngineCalls::PlaySound("tap");
    Restart();
}
