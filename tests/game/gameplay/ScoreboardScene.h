/*
 * Creates a small set of named objects in an engine's scene and reads their state back by the same
 * names. The build function has to run first, because the readers follow each lookup without
 * checking it for null. Everything starts hidden or at zero, so a later change can be told from
 * the starting state.
 */
#pragma once
// The game-scene objects the scoreboard works on: three cameras, the life text, and
// under "ScaleUI" the three stars and the progress bar.

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"

inline void BuildScoreboardObjects(engine::Engine& engine) {
    for (const char* name : {"Main Camera", "BG Camera", "Particle Camera"}) {
        engine.CreateObject(name).AddComponent<engine::Camera>().fieldOfView = 0;  // until fitted
    }
    engine.CreateObject("lifeText").AddComponent<engine::Text>();
    engine::GameObject& scaleUI = engine.CreateObject("ScaleUI");
    engine::GameObject& score = engine.CreateObject("score", &scaleUI);
    // Stars count from 1, matching the n that StarShown takes.
    for (int n = 1; n <= 3; ++n) engine.CreateObject("star_" + std::to_string(n), &score).SetActive(false);
    engine.CreateObject("progressBar", &score).AddComponent<engine::Image>().fillAmount = 0;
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
