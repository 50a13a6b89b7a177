#pragma once
// "GameScene": one play on a portrait phone screen. Four lanes recede in perspective from
// the judgement line (local z = -32) to the spawn point (z = 40); the keys sit at the
// bottom, life, score and stars at the top, and the loading, pause and end panels above.

#include "game/contract/SceneNames.h"
#include "game/play/LaneRules.h"

namespace engine {
class Engine;
}

class GameScene {
public:
    GameScene() = delete;

    static constexpr const char* Name = SceneNames::Game;
    // The lane's geometry, as the play's motion rules set it.
    static constexpr float NoteDepth = play::LaneRules::NoteDepth;
    static constexpr float JudgeCentreZ = play::LaneRules::JudgeCentreZ;
    static constexpr float JudgeDepth = play::LaneRules::JudgeDepth;
    static constexpr float HoldDepth = play::LaneRules::HoldDepth;
    static constexpr float HoldCentreZ = play::LaneRules::HoldCentreZ;
    // The far end of the lanes' floor, a little past the spawn point: nothing of a note is
    // drawn beyond it.
    static constexpr float TrackEndZ = 44;

    // Registers the scene's builder with the engine.
    static void Register(engine::Engine& engine);
    // Builds the scene's objects into the open scene.
    static void Build();
};
