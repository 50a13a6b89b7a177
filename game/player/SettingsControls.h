#pragma once
// The settings panel's controls beyond the timing offset and the vibration switch: each
// change is written to the player record and takes effect at once (the scroll speed, the
// music's rate and the lane cover from the next play). Sits on the settings layer, whose template hands it
// the parts it shows.

#include <string>

#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class ScrollPreview;

class SettingsControls : public engine::Component {
public:
    static constexpr int CoverStep = 5;  // percent of the lanes

    // A switch: one button per state, the one showing is the state.
    struct Switch {
        engine::ObjectHandle on;
        engine::ObjectHandle off;
    };
    struct Parts {
        engine::Weak<engine::Text> scrollSpeed;  // "text_scroll_num"
        engine::Weak<ScrollPreview> preview;     // "scroll_preview"
        engine::Weak<engine::Text> laneCover;    // "text_cover_num"
        engine::Weak<engine::Text> rate;         // "text_rate_num"
        engine::Weak<engine::Slider> musicVolume;
        engine::Weak<engine::Slider> effectsVolume;
        Switch music;    // the music's mute
        Switch effects;  // the effects' mute
        Switch fullScreen;
    } parts;

    // The scroll speed by this many tenths, within its range.
    void StepScrollSpeed(int tenths);
    // The music's rate by this many steps of 0.05, within its range.
    void StepRate(int steps);
    // The lane cover by this many steps, 0 to 50 %.
    void StepLaneCover(int steps);
    // A slider moved: heard at once; `keep` also stores it (at the end of a drag).
    void SetVolume(engine::AudioGroup group, float value, bool keep);
    void SwitchSound(engine::AudioGroup group, bool on);
    void SwitchFullScreen(bool on);

    // Every control as the record has it.
    void ShowAll();
    void OnEnable() override { ShowAll(); }

    // The mixer's groups as the record sets them: each volume, or silence while switched off.
    static void ApplySound();
    // Full screen or the window, kept in the record.
    static void SetFullScreen(bool on);
    // "1.0×": a speed or rate as the panel and the result show it.
    static std::string Times(double value, int decimals);
};
