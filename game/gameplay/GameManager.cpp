/*
 * Ties the play core's scoreboard to the scene. The constructor connects to the board's signals,
 * so a change of life, stars or score runs the out-of-life step or updates the stars and the
 * progress bar. Start publishes the object as instance and hands the board its star thresholds,
 * without which no progress is drawn.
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
#include "game/common/LineThrough.h"
#include "game/gameplay/NoteManager.h"
#include "game/player/PlayerLocalData.h"

GameManager* GameManager::instance = nullptr;

GameManager::GameManager() : outOfLife([this] { OutOfLife(); }), board(PlayerLocalData::Hp()) {
    // Calls through the member at signal time, so a step put in its place later is the one that
    // runs; an empty one is skipped.
    board.outOfLife.Connect([this] {
        if (outOfLife) outOfLife();
    });
    board.starEarned.Connect([this](int stars) { ShowStar(stars); });
    board.scoreChanged.Connect([this](int) { ShowProgress(); });
}

GameManager::~GameManager() {
    // Another board may have become instance in the meantime, and its pointer must survive this
    // one's end.
    if (instance == this) instance = nullptr;
}

void GameManager::Start() {
    instance = this;
    FitCameras(FieldOfView(static_cast<float>(engine::Screen::Width()),
                           static_cast<float>(engine::Screen::Height())));
    if (scene && scene->lifeText) {
        scene->lifeText->text = std::to_string(Hp());
    } else {
        engine::LogWarning("GameManager: no text \"lifeText\" in the scene");
    }
    board.Thresholds(
        {std::begin(play::Scoreboard::StarThresholds), std::end(play::Scoreboard::StarThresholds)});
}

void GameManager::FitCameras(float fieldOfView) const {
    if (!scene) return engine::LogWarning("GameManager: no cameras in the scene");
    for (engine::Camera* camera : scene->cameras)
        if (camera) camera->fieldOfView = fieldOfView;
}

int GameManager::StarsShown() const {
    const NoteManager* notes = NoteManager::instance;
    return notes && notes->Rate() != 1 ? 0 : starGetCount();
}

void GameManager::ShowStar(int stars) const {
    // Stars count from 1 and the array from 0, so the second star is stars[1]. At a practice rate
    // StarsShown() is 0 and no star passes.
    engine::GameObject* star =
        scene && stars >= 1 && stars <= StarsShown() && stars <= 3 ? scene->stars[stars - 1] : nullptr;
    if (star) star->SetActive(true);
}

void GameManager::ShowProgress() const {
    // Before scene start there are no thresholds and nothing to show; once every star is
    // earned the progress stays where the last one left it.
    if (board.Thresholds().empty() || !scene || !scene->scoreProgress) return;
    scene->scoreProgress->fillAmount = board.StarProgress();
}

float GameManager::GetEquationY(float x1, float y1, float x2, float y2, float x3) {
    return LineThrough(x1, y1, x2, y2, x3);
}

float GameManager::FieldOfView(float screenWidth, float screenHeight) {
    // The aspect is height over width, as on an upright screen: 1080 x 2160 gives 2, two thirds of
    // the way from 16:9 to 19:9, hence 60 + 6 = 66.
    return GetEquationY(16.0f / 9.0f, 60.0f, 19.0f / 9.0f, 69.0f, screenHeight / screenWidth);
}
