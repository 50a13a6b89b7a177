#pragma once
// The scoreboard of one play in the scene: the play core's Scoreboard, whose rules follow
// every change, and the view of it (stars, progress bar, the end of the play).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/gameplay/GameSceneObjects.h"
#include "game/play/PlayRecord.h"
#include "game/play/Scoreboard.h"

namespace engine {
struct Material;
}

class GameManager : public engine::Component {
public:
    static GameManager* instance;  // the scoreboard of the running game scene

    GameManager();
    ~GameManager() override;
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // ---- Scene start ----
    // Becomes instance, fits the cameras, shows the life and sets the star thresholds.
    void Start() override;

    // ---- Values with rules ----
    int Hp() const { return board.Life(); }
    // At zero or below starts the out-of-life step once; a second zero changes nothing.
    void Hp(int value) { board.Life(value); }
    int Score() const { return board.Score(); }
    // Earns at most one star per change and moves the progress bar.
    void Score(int value) { board.Score(value); }
    int Combo() const { return board.Combo(); }
    // A new longest combo adds 15 x DiffTimes through the Score setter.
    void Combo(int value) { board.Combo(value); }

    // ---- Plain values ----
    int Perfect() const { return board.Perfect(); }
    void Perfect(int value) { board.Perfect(value); }
    int Cool() const { return board.Cool(); }
    void Cool(int value) { board.Cool(value); }
    int Miss() const { return board.Miss(); }
    void Miss(int value) { board.Miss(value); }
    int DiffTimes() const { return board.DiffTimes(); }
    void DiffTimes(int value) { board.DiffTimes(value); }
    int NoteCount() const { return board.NoteCount(); }
    void NoteCount(int value) { board.NoteCount(value); }
    int MaxCombo() const { return board.MaxCombo(); }
    void MaxCombo(int value) { board.MaxCombo(value); }

    // ---- Timing ----
    // Per judged press: its moment minus the note's, milliseconds.
    const std::vector<float>& hitErrors() const { return board.HitErrors(); }

    // ---- Stars ----
    // Thresholds as fractions of the full score; set at Start.
    const std::vector<float>& starGetList() const { return board.Thresholds(); }
    // Stars earned in this play, 0 to 3.
    int starGetCount() const { return board.Stars(); }
    // Stars the play shows as earned: none at a practice rate, which earns none.
    int StarsShown() const;
    bool isReviveCount = false;  // the revive offer is open and its countdown runs

    // The rules behind every value above; the play session scores on it.
    play::Scoreboard& Scoreboard() { return board; }
    const play::Scoreboard& Scoreboard() const { return board; }
    // The play's figures as they stand (completed or not).
    play::PlayRecord Record(bool completed) const { return board.Record(completed); }

    // What the scene's builder made: the cameras, the life text, the stars, the progress bar.
    std::shared_ptr<const GameSceneObjects> scene;

    // The out-of-life step: OutOfLife unless replaced.
    std::function<void()> outOfLife;

    // ---- Hit-effect materials (scene content) ----
    std::shared_ptr<engine::Material> redClick1;   // flick hit effect
    std::shared_ptr<engine::Material> redClick2;   // flick hit effect, inner particles
    std::shared_ptr<engine::Material> blueClick1;  // tap and hold hit effect
    std::shared_ptr<engine::Material> blueClick2;  // tap and hold hit effect, inner particles

    // ---- Loading and the end of the play ----
    static constexpr double ReviveSeconds = 10.5;  // the revive offer's countdown
    static constexpr double GameOverPause = 0.7;   // between the steps of the failed end

    // The scene's loading report: "success" opens the start panel, "failed" the failure panel.
    void StartCallBack(std::string_view message);
    // Stops the play, pauses all audio and opens the revive offer with its countdown.
    void OutOfLife();
    // Starts the revive animation and a countdown of its own that ends the play as failed
    // if the offer is still open when it runs out.
    void ReviveCountDown();
    // Ends the play (true: completed): the last-play figures into the record, the end
    // animation, then the result screen; a completed play uploads its score. Once a play.
    void GameOver(bool isFlag);
    bool IsGameOver() const { return gameOver; }
    // The scene the end of the play opens: the result screen, or where a watched replay came from.
    static std::string SceneAfterPlay();
    // Shows the life on "life/lifeText" under "ScaleUI".
    static void ShowLife();

    // ---- Geometry ----
    // The straight line through (x1, y1) and (x2, y2) at x3, in float.
    static float GetEquationY(float x1, float y1, float x2, float y2, float x3);
    // Vertical field of view for a screen: 60 at 16:9, 69 at 19:9, linear in the aspect.
    static float FieldOfView(float screenWidth, float screenHeight);

private:
    // Sets the vertical field of view of the three scene cameras.
    void FitCameras(float fieldOfView) const;
    // The failed end: "animation", a pause, "animation2", a pause, the result screen.
    void PlayGameOverAnimation();
    // The completed end: the full-combo or completed animation with its own sound.
    void PlayCompletedAnimation();
    void UploadScore() const;

    // Shows a star just earned, and the progress towards the next.
    void ShowStar(int stars) const;
    void ShowProgress() const;

    play::Scoreboard board;
    bool gameOver = false;
};
