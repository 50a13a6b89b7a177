/*
 * Handles the settings panel's controls: a change goes to the player record first, and ShowAll
 * then redraws the panel from the record, so the panel shows what was kept rather than what was
 * asked for. Volume drags are the exception, as SetVolume leaves the panel alone. Sound and
 * full-screen changes are also passed on to the audio service and the window, when there are any.
 */
#include "game/player/SettingsControls.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Services.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/EngineCalls.h"
#include "game/player/PlayerLocalData.h"
#include "game/player/ScrollPreview.h"

namespace {

void Show(const SettingsControls::Switch& button, bool on) {
    if (engine::GameObject* object = button.on.Get()) object->SetActive(on);
    if (engine::GameObject* object = button.off.Get()) object->SetActive(!on);
}

bool IsMusic(engine::AudioGroup group) {
    return group == engine::AudioGroup::Music;
}

}  // namespace

void SettingsControls::StepScrollSpeed(int tenths) {
    EngineCalls::PlaySound("tap");
    // No range is checked here; the sum is handed to the record. Dividing by 10.0 keeps the
    // fraction: 3 tenths add 0.3, where whole-number division would add 0.
    PlayerLocalData::ScrollSpeed(PlayerLocalData::ScrollSpeed() + tenths / 10.0);
    ShowAll();
}

void SettingsControls::StepRate(int steps) {
    EngineCalls::PlaySound("tap");
    PlayerLocalData::Rate(PlayerLocalData::Rate() + steps * PlayerLocalData::RateStep);
    ShowAll();
}

void SettingsControls::StepLaneCover(int steps) {
    EngineCalls::PlaySound("tap");
    PlayerLocalData::LaneCover(PlayerLocalData::LaneCover() + steps * CoverStep);
    ShowAll();
}

// The value runs from 0 to 1 and is rounded to a whole percent, so 0.706 is both heard and stored
// as 71. During a drag the record keeps the old volume until a call with keep set.
void SettingsControls::SetVolume(engine::AudioGroup group, float value, bool keep) {
    const auto percent = static_cast<int>(std::lround(value * 100));
    if (keep) {
        if (IsMusic(group))
            PlayerLocalData::MusicVolume(percent);
        else
            PlayerLocalData::EffectsVolume(percent);
    }
    engine::Audio* audio = engine::Engine::HasCurrent() ? engine::GetServices().audio.get() : nullptr;
    // While the group is switched off it stays silent, yet the slider's new volume can still be
    // stored for when it is switched on again.
    const bool on = IsMusic(group) ? PlayerLocalData::MusicOn() : PlayerLocalData::EffectsOn();
    if (audio) audio->SetGroupVolume(group, on ? static_cast<float>(percent) / 100 : 0);
}

void SettingsControls::SwitchSound(engine::AudioGroup group, bool on) {
    if (IsMusic(group))
        PlayerLocalData::MusicOn(on);
    else
        PlayerLocalData::EffectsOn(on);
    // The groups are set from the record just written, and before the tap, so the tap is played
    // under the new state.
    ApplySound();
    EngineCalls::PlaySound("tap");
    ShowAll();
}

void SettingsControls::SwitchFullScreen(bool on) {
    EngineCalls::PlaySound("tap");
    SetFullScreen(on);
    ShowAll();
}

void SettingsControls::ShowAll() {
    const double speed = PlayerLocalData::ScrollSpeed();
    if (engine::Text* text = parts.scrollSpeed.Get()) text->text = Times(speed, 1);
    if (ScrollPreview* preview = parts.preview.Get()) preview->Speed(speed);
    if (engine::Text* text = parts.rate.Get()) text->text = Times(PlayerLocalData::Rate(), 2);
    if (engine::Text* text = parts.laneCover.Get())
        text->text = std::to_string(PlayerLocalData::LaneCover()) + "%";
    // The sliders show the stored volume even while a group is muted; the mute appears on its
    // switch alone.
    if (engine::Slider* slider = parts.musicVolume.Get())
        slider->SetValue(PlayerLocalData::MusicVolume() / 100.0f);
    if (engine::Slider* slider = parts.effectsVolume.Get())
        slider->SetValue(PlayerLocalData::EffectsVolume() / 100.0f);
    Show(parts.music, PlayerLocalData::MusicOn());
    Show(parts.effects, PlayerLocalData::EffectsOn());
    Show(parts.fullScreen, PlayerLocalData::FullScreen());
}

void SettingsControls::ApplySound() {
    // Checked before the services are asked for, so a call without a running engine does nothing.
    if (!engine::Engine::HasCurrent()) return;
    engine::Audio* audio = engine::GetServices().audio.get();
    if (!audio) return;
    audio->SetGroupVolume(engine::AudioGroup::Music,
                          PlayerLocalData::MusicOn() ? PlayerLocalData::MusicVolume() / 100.0f : 0);
    audio->SetGroupVolume(engine::AudioGroup::Effects,
                          PlayerLocalData::EffectsOn() ? PlayerLocalData::EffectsVolume() / 100.0f : 0);
}

// The choice is recorded even when there is no window to switch.
void SettingsControls::SetFullScreen(bool on) {
    PlayerLocalData::FullScreen(on);
    if (engine::Renderer* window = engine::Renderer::Windowed()) window->SetFullScreen(on);
}

std::string SettingsControls::Times(double value, int decimals) {
    char text[32];
    // The precision comes from the decimals argument, so 1.25 with 2 gives 1.25 and the sign; the
    // two escaped bytes are the multiplication sign in UTF-8.
    std::snprintf(text, sizeof text, "%.*f\xC3\x97", decimals, value);
    return text;
}
