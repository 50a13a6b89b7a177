#pragma once
// "GameScene": one play on a portrait phone screen. Four lanes recede in perspective from
// the judgement line (local z = -32) to the spawn point (z = 40); the keys sit at the
// bottom, life, score and stars at the top, and the loading, pause and end panels above.

namespace engine {
class Engine;
}

class GameScene {
public:
    GameScene() = delete;

    static constexpr const char* Name = "GameScene";
    // Depth of a note along its lane.
    static constexpr float NoteDepth = 1;
    // Judgement volume: centred where a note's centre is at its time, this deep.
    static constexpr float JudgeCentreZ = -31.5f;
    static constexpr float JudgeDepth = 6;
    // Hold volume: shallower, its near edge a perfect window's travel (a third of the
    // judgement depth) before the line, where a hold body's far end is at the hold's end: a
    // release within the perfect window before the end completes the hold, and the body
    // leaves it before it leaves the judgement volume.
    static constexpr float HoldDepth = 2;
    static constexpr float HoldCentreZ = JudgeCentreZ - NoteDepth / 2 + JudgeDepth / 3 + HoldDepth / 2;

    // Registers the scene's builder with the engine.
    static void Register(engine::Engine& engine);
    // Builds the scene's objects into the open scene.
    static void Build();
};
