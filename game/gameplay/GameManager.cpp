#include "game/gameplay/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/player/PlayerLocalData.h"

GameManager* GameManager::instance = nullptr;

GameManager::GameManager() : hp(PlayerLocalData::Hp()) {}

GameManager::~GameManager() {
    if (instance == this) instance = nullptr;
}

void GameManager::Start() {
    instance = this;
    starGetList = {0.4f, 0.6f, 0.95f};
}

void GameManager::Hp(int value) {
    if (value <= 0 && hp <= 0) return;
    hp = value;
    if (value <= 0 && outOfLife) outOfLife();
}

void GameManager::Combo(int value) {
    combo = value;
    if (maxCombo < value) {
        maxCombo = value;
        Score(score + 15 * diffTimes);
    }
}

void GameManager::Score(int value) {
    score = value;
    if (starGetCount > 2 || starGetCount >= static_cast<int>(starGetList.size())) return;
    float full = FullScore();
    float next = starGetList[starGetCount] * full;
    if (next < static_cast<float>(score)) ShowStar(++starGetCount);
    float previous = starGetCount >= 1 ? starGetList[starGetCount - 1] * full : 0.0f;
    // A star just earned leaves no span: the bar shows it full.
    float span = next - previous;
    float reached = static_cast<float>(score) - previous;
    progressFill = span > 0 ? std::clamp(reached / span, 0.0f, 1.0f) : (reached > 0 ? 1.0f : 0.0f);
}

void GameManager::ShowStar(int n) const {
    std::string path = "score/star_" + std::to_string(n);
    engine::GameObject* scaleUI = engine::Find("ScaleUI");
    engine::GameObject* star = scaleUI ? scaleUI->Find(path) : nullptr;
    if (!star) return engine::LogWarning("GameManager: no \"" + path + "\" under \"ScaleUI\"");
    star->SetActive(true);
}

float GameManager::FullScore() const {
    // Formed in 32 bits and wrapped, as the thresholds were always computed.
    auto full = static_cast<std::int32_t>(std::int64_t{noteCount} * (500 + 15 * std::int64_t{diffTimes}));
    return static_cast<float>(full);
}

float GameManager::GetEquationY(float x1, float y1, float x2, float y2, float x3) {
    float m = (y1 - y2) / (x1 - x2);
    return m * x3 + (y1 - m * x1);
}

float GameManager::FieldOfView(float screenWidth, float screenHeight) {
    return GetEquationY(16.0f / 9.0f, 60.0f, 19.0f / 9.0f, 69.0f, screenHeight / screenWidth);
}
