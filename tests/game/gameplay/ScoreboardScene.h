#pragma once
// The game-scene objects the scoreboard works on: three cameras, the life text, and
// under "ScaleUI" the three stars and the progress bar; handed to it as the scene's builder
// hands them.

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"

// The objects, and a scoreboard (not started) that holds them.
inline GameManager& AddScoreboard(engine::Engine& engine) {
    auto objects = std::make_shared<GameSceneObjects>();
    std::size_t camera = 0;
    for (const char* name : {"Main Camera", "BG Camera", "Particle Camera"}) {
        objects->cameras[camera] = &engine.CreateObject(name).AddComponent<engine::Camera>();
        objects->cameras[camera++]->fieldOfView = 0;  // until fitted
    }
    objects->lifeText = &engine.CreateObject("lifeText").AddComponent<engine::Text>();
    engine::GameObject& scaleUI = engine.CreateObject("ScaleUI");
    engine::GameObject& score = engine.CreateObject("score", &scaleUI);
    for (int n = 1; n <= 3; ++n) {
        objects->stars[n - 1] = &engine.CreateObject("star_" + std::to_string(n), &score);
        objects->stars[n - 1]->SetActive(false);
    }
    objects->scoreProgress = &engine.CreateObject("progressBar", &score).AddComponent<engine::Image>();
    objects->scoreProgress->fillAmount = 0;
    GameManager& board = engine.CreateObject("GameManager").AddComponent<GameManager>();
    board.scene = objects;
    objects->board = &board;
    return board;
}

// Reads the star's own active flag; a hidden parent would not change the answer.
inline bool StarShown(engine::Engine& engine, int n) {
    return engine.Find("ScaleUI")->Find("score/star_" + std::to_string(n))->ActiveSelf();
}

inline float FieldOfView(engine::Engine& engine, const char* camera) {
    return engine.Find(camera)->GetComponent<engine::Camera>()->fieldOfView;
}

inline const std::string& LifeText(engine::Engine& engine) {
    return engine.Find("lifeText")->GetComponent<engine::Text>()->text;
}

inline float ProgressFill(engine::Engine& engine) {
    return engine.Find("ScaleUI")->Find("score/progressBar")->GetComponent<engine::Image>()->fillAmount;
}
