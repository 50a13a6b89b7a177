#pragma once
// The scoreboard of one play: life, score, combo, judgement counts, the difficulty
// multiplier and the note count. Its setters carry the rules that follow a change.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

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
    int Hp() const { return hp; }
    // At zero or below starts the out-of-life step once; a second zero changes nothing.
    void Hp(int value);
    int Score() const { return score; }
    // Earns at most one star per change and moves the progress bar.
    void Score(int value);
    int Combo() const { return combo; }
    // A new longest combo adds 15 x DiffTimes through the Score setter.
    void Combo(int value);

    // ---- Plain values ----
    int Perfect() const { return perfect; }
    void Perfect(int value) { perfect = value; }
    int Cool() const { return cool; }
    void Cool(int value) { cool = value; }
    int Miss() const { return miss; }
    void Miss(int value) { miss = value; }
    int DiffTimes() const { return diffTimes; }
    void DiffTimes(int value) { diffTimes = value; }
    int NoteCount() const { return noteCount; }
    void NoteCount(int value) { noteCount = value; }
    int MaxCombo() const { return maxCombo; }
    void MaxCombo(int value) { maxCombo = value; }

    // ---- Timing ----
    std::vector<float> hitErrors;  // per judged press: its moment minus the note's, milliseconds

    // ---- Stars ----
    std::vector<float> starGetList;  // thresholds as fractions of the full score; filled at Start
    int starGetCount = 0;            // stars earned in this play, 0 to 3
    bool isReviveCount = false;      // the revive offer is open and its countdown runs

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
    // Sets "life/lifeText" under "ScaleUI" to the life.
    static void ShowLife();

    // ---- Geometry ----
    // The straight line through (x1, y1) and (x2, y2) at x3, in float.
    static float GetEquationY(float x1, float y1, float x2, float y2, float x3);
    // Vertical field of view for a screen: 60 at 16:9, 69 at 19:9, linear in the aspect.
    static float FieldOfView(float screenWidth, float screenHeight);

private:
    // The object at path under "ScaleUI", or nullptr (logged).
    static engine::GameObject* FindUnderScaleUI(const std::string& path);
    // Sets the vertical field of view of the three scene cameras.
    static void FitCameras(float fieldOfView);
    // NoteCount x (500 + 15 x DiffTimes) in 32-bit integers, as float.
    float FullScore() const;
    // The failed end: "animation", a pause, "animation2", a pause, the result screen.
    void PlayGameOverAnimation();
    // The completed end: the full-combo or completed animation with its own sound.
    void PlayCompletedAnimation();
    void UploadScore() const;

    int hp;
    int score = 0;
    int combo = 0;
    int perfect = 0;
    int cool = 0;
    int miss = 0;
    int diffTimes = 1;
    int noteCount = 0;
    int maxCombo = 0;
    bool gameOver = false;
};
