#include "game/player/SettingsControls.h"

#include <cstdio>

#include "engine/ui/Text.h"
#include "game/common/EngineCalls.h"
#include "game/player/PlayerLocalData.h"
#include "game/player/ScrollPreview.h"

void SettingsControls::StepScrollSpeed(int tenths) {
    EngineCalls::PlaySound("tap");
    PlayerLocalData::ScrollSpeed(PlayerLocalData::ScrollSpeed() + tenths / 10.0);
    ShowAll();
}

void SettingsControls::ShowAll() {
    const double speed = PlayerLocalData::ScrollSpeed();
    if (engine::Text* text = parts.scrollSpeed.Get()) text->text = Times(speed, 1);
    if (ScrollPreview* preview = parts.preview.Get()) preview->Speed(speed);
}

std::string SettingsControls::Times(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f\xC3\x97", decimals, value);
    return text;
}
