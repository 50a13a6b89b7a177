#pragma once
// The timing calibration: a metronome heard at a steady 120 bpm, with nothing on screen
// moving in time with it, and taps on any lane key (or on the screen) on its beat. Each
// tap's error against its nearest beat is kept; from the 24th on the screen shows their
// median and spread and, when they are even enough, the timing that centres them, which
// "Apply" makes the player's timing.

#include <functional>
#include <optional>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "game/play/Metronome.h"

namespace engine {
class AudioClip;
class Text;
}  // namespace engine

class TimingCalibration : public engine::Component {
public:
    static constexpr double LeadSeconds = 1;      // from opening to the first beat
    static constexpr double ScheduleSeconds = 1;  // beats are handed to the audio this far ahead

    struct Parts {
        engine::Weak<engine::Text> taps;     // "text_calibration_taps": how many so far
        engine::Weak<engine::Text> figures;  // "text_calibration_figures": median and spread
        engine::Weak<engine::Text> advice;   // "text_calibration_advice": the timing, or "tap more evenly"
        engine::ObjectHandle apply;          // "btn_calibration_apply": shown with a timing to apply
    } parts;
    std::function<void()> applied;  // after "Apply" has written the player's timing

    // Opening starts a fresh session: no taps, the first beat a second away, the lane keys
    // bound to this screen.
    void OnEnable() override;
    // Closing silences the beats already handed to the audio.
    void OnDisable() override;
    void Update() override;
    // A tap, at its own moment on the audio clock.
    void OnPointerDown(const engine::PointerEvent& event) override;

    // "btn_calibration_apply": the suggested timing becomes PlayerTiming.
    void OnClickApply();
    // "btn_calibration_again": the taps so far are dropped and the beat starts again.
    void OnClickAgain();

    // The beat of the session, from its opening to its closing.
    const std::optional<play::Metronome>& Beat() const { return beat; }

private:
    void Restart();
    void Show();

    std::shared_ptr<const engine::AudioClip> click;
    std::optional<play::Metronome> beat;
    long nextBeat = 0;  // the first beat not yet handed to the audio
    std::vector<engine::AudioSourceId> sources;
    std::vector<float> taps;
    std::optional<int> suggestion;
};
