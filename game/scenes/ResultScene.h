#pragma once
// "ResultScene": the figures of the play just finished on a portrait screen. From the top:
// the song, the stars, the score with the three counts, the small ranking strip, then the
// gift offer (gift box, countdown, claim and close) that gives way to restart, home and
// the sister game; the play's timing behind a button on the score panel, and the offer of a
// timing change above it; over it the gift's overlay, the ranking panel and the rate prompt.

#include "game/contract/SceneNames.h"

namespace engine {
class Engine;
}

class ResultScene {
public:
    ResultScene() = delete;

    static constexpr const char* Name = SceneNames::Result;

    // Registers the scene's builder with the engine.
    static void Register(engine::Engine& engine);
    // Builds the scene's objects into the open scene.
    static void Build();
};
