/*
 * Keeps the running play's score, combo and life, and turns the score into stars and a progress
 * bar. Start publishes the instance, fits the cameras to the screen and sets the star thresholds.
 * A new best combo feeds its bonus back through Score, so stars and bar follow it as they follow a
 * hit. Running out of life calls outOfLife.
 */
#include "game/gameplay/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerLocalData.h"

GameManager* GameManager::instance = nullptr;

GameManager::GameManager() : outOfLife([this] { OutOfLife(); }), hp(PlayerLocalData::Hp()) {}

GameManager::~GameManager() {
    // Only the registered manager clears the pointer, so the registration of a newer one survives
    // this destructor.
    if (instance == this) instance = nullptr;
}

void GameManager::Start() {
    instance = this;
    FitCameras(FieldOfView(static_cast<float>(engine::Screen::Width()),
                           static_cast<float>(engine::Screen::Height())));
    engine::GameObject* lifeObject = engine::Find("lifeText");
    engine::Text* lifeText = lifeObject ? lifeObject->GetComponent<engine::Text>() : nullptr;
    if (lifeText) {
        lifeText->text = std::to_string(hp);
    } else {
        engine::LogWarning("GameManager: no text \"lifeText\" in the scene");
    }
    starGetList = {0.4f, 0.6f, 0.95f};
}

void GameManager::FitCameras(float fieldOfView) {
    for (const char* name : {"Main Camera", "BG Camera", "Particle Camera"}) {
        engine::GameObject* object = engine::Find(name);
        engine::Camera* camera = object ? object->GetComponent<engine::Camera>() : nullptr;
        if (!camera) {
            engine::LogWarning("GameManager: no camera \"" + std::string(name) + "\" in the scene");
            continue;
        }
        camera->fieldOfView = fieldOfView;
    }
}

void GameManager::Hp(int value) {
    // Once life is gone, further zero or negative values are ignored, so outOfLife is called once
    // per fall; a positive value arms it again.
    if (value <= 0 && hp <= 0) return;
    hp = value;
    if (value <= 0 && outOfLife) outOfLife();
}

void GameManager::Combo(int value) {
    combo = value;
    if (maxCombo < value) {
        maxCombo = value;
        // Paid only when the best combo grows, so rebuilding a broken combo up to the old best
        // earns nothing.
        Score(score + 15 * diffTimes);
    }
}

void GameManager::Score(int value) {
    score = value;
    // All three stars earned (or the thresholds not set before scene start): nothing more.
    if (starGetCount >= static_cast<int>(starGetList.size())) return;
    float full = FullScore();
    float next = starGetList[starGetCount] * full;
    // The threshold must be exceeded, not just reached, and one call gives at most one star.
    if (next < static_cast<float>(score)) {
        ++starGetCount;
        if (engine::GameObject* star = FindUnderScaleUI("score/star_" + std::to_string(starGetCount))) {
            star->SetActive(true);
        }
    }
    float previous = starGetCount >= 1 ? starGetList[starGetCount - 1] * full : 0.0f;
    // A star just earned leaves no span: the bar shows it full.
    float span = next - previous;
    float reached = static_cast<float>(score) - previous;
    // With a full score of 53000 and one star held, the span runs from 21200 to 31800, so a score
    // of 26500 fills half the bar.
    float fill = span > 0 ? std::clamp(reached / span, 0.0f, 1.0f) : (reached > 0 ? 1.0f : 0.0f);
    engine::GameObject* bar = FindUnderScaleUI("score/progressBar");
    engine::Image* barImage = bar ? bar->GetComponent<engine::Image>() : nullptr;
    if (barImage) barImage->fillAmount = fill;
}

engine::GameObject* GameManager::FindUnderScaleUI(const std::string& path) {
    engine::GameObject* scaleUI = engine::Find("ScaleUI");
    engine::GameObject* found = scaleUI ? scaleUI->Find(path) : nullptr;
    if (!found) engine::LogWarning("GameManager: no \"" + path + "\" under \"ScaleUI\"");
    return found;
}

// Counts 500 and one combo bonus for each note: 100 notes with diffTimes 2 make 100 * 530 = 53000.
float GameManager::FullScore() const {
    // Formed in 32 bits and wrapped, as the thresholds were always computed.
    auto full = static_cast<std::int32_t>(std::int64_t{noteCount} * (500 + 15 * std::int64_t{diffTimes}));
    return static_cast<float>(full);
}

// Gives y at x3 on the straight line through the two points; x1 and x2 must differ, as their
// difference is the divisor.
float GameManager::GetEquationY(float x1, float y1, float x2, float y2, float x3) {
    float m = (y1 - y2) / (x1 - x2);
    return m * x3 + (y1 - m * x1);
}

float GameManager::FieldOfView(float screenWidth, float screenHeight) {
    // The ratio is height over width: 16:9 gives 60 and 19:9 gives 69, so 18:9 gives 66. Ratios
    // outside that range are extrapolated, not clamped.
    return GetEquationY(16.0f / 9.0f, 60.0f, 19.0f / 9.0f, 69.0f, screenHeight / screenWidth);
}
