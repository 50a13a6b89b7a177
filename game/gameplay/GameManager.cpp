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

GameManager::GameManager() : outOfLife([this] { OutOfLife(); }), board(PlayerLocalData::Hp()) {
    board.outOfLife.Connect([this] {
        if (outOfLife) outOfLife();
    });
    board.starEarned.Connect([this](int stars) { ShowStar(stars); });
    board.scoreChanged.Connect([this](int) { ShowProgress(); });
}

GameManager::~GameManager() {
    if (instance == this) instance = nullptr;
}

void GameManager::Start() {
    instance = this;
    FitCameras(FieldOfView(static_cast<float>(engine::Screen::Width()),
                           static_cast<float>(engine::Screen::Height())));
    engine::GameObject* lifeObject = engine::Find("lifeText");
    engine::Text* lifeText = lifeObject ? lifeObject->GetComponent<engine::Text>() : nullptr;
    if (lifeText) {
        lifeText->text = std::to_string(Hp());
    } else {
        engine::LogWarning("GameManager: no text \"lifeText\" in the scene");
    }
    board.Thresholds(
        {std::begin(play::Scoreboard::StarThresholds), std::end(play::Scoreboard::StarThresholds)});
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

void GameManager::ShowStar(int stars) const {
    if (engine::GameObject* star = FindUnderScaleUI("score/star_" + std::to_string(stars)))
        star->SetActive(true);
}

void GameManager::ShowProgress() const {
    // Before scene start there are no thresholds and nothing to show; once every star is
    // earned the progress stays where the last one left it.
    if (board.Thresholds().empty()) return;
    engine::GameObject* bar = FindUnderScaleUI("score/progressBar");
    engine::Image* barImage = bar ? bar->GetComponent<engine::Image>() : nullptr;
    if (barImage) barImage->fillAmount = board.StarProgress();
}

engine::GameObject* GameManager::FindUnderScaleUI(const std::string& path) {
    engine::GameObject* scaleUI = engine::Find("ScaleUI");
    engine::GameObject* found = scaleUI ? scaleUI->Find(path) : nullptr;
    if (!found) engine::LogWarning("GameManager: no \"" + path + "\" under \"ScaleUI\"");
    return found;
}

float GameManager::GetEquationY(float x1, float y1, float x2, float y2, float x3) {
    float m = (y1 - y2) / (x1 - x2);
    return m * x3 + (y1 - m * x1);
}

float GameManager::FieldOfView(float screenWidth, float screenHeight) {
    return GetEquationY(16.0f / 9.0f, 60.0f, 19.0f / 9.0f, 69.0f, screenHeight / screenWidth);
}
