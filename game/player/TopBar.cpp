/*
 * Writes the record's current energy, coins and stars into the top bar's texts and shows or hides
 * its recovery timer. Nothing here watches the record, so whoever changes a value must call the
 * matching method afterwards.
 */
#include "game/player/TopBar.h"

#include "engine/core/Engine.h"
#include "game/common/SceneFind.h"
#include "game/player/PlayerLocalData.h"

namespace {

// Looked up anew at each call, so no pointer outlives a scene change; null without a canvas.
engine::GameObject* BarPart(const char* path) {
    engine::GameObject* canvas = engine::Find("Canvas");
    return canvas ? canvas->Find(std::string("home_ui_top_bg/") + path) : nullptr;
}

void SetText(const char* path, const std::string& text) {
    SceneFind::SetText(BarPart(path), text);
}

}  // namespace

void TopBar::ShowEnergy() {
    SetText("energy_bg/text_energy_num", std::to_string(PlayerLocalData::PlayerEnergy()) + "/5");
}

void TopBar::ShowCoins() {
    SetText("gold_bg/text_gold_num", std::to_string(PlayerLocalData::PlayerCoin()));
}

void TopBar::ShowStars() {
    SetText("star_bg/text_star_num", std::to_string(PlayerLocalData::PlayerStar()));
}

void TopBar::ShowRecoveryTimer(bool shown) {
    if (engine::GameObject* timer = BarPart("img_energyTime_bg")) timer->SetActive(shown);
}
