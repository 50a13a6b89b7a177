#pragma once
// The scoreboard of one play and every rule of its figures: the points table, the combo and
// its bonus, life, the stars and their thresholds, full combo, the judgement counts and the
// presses' signed errors. Each change raises a signal the scene's view binds to.

#include <string_view>
#include <vector>

#include "game/play/Judge.h"
#include "game/play/PlayRecord.h"
#include "game/play/Signal.h"

namespace play {

class Scoreboard {
public:
    // ---- The points table
    static constexpr int PerfectPoints = 500;   // a tap or a hold's head, perfect
    static constexpr int CoolPoints = 300;      // a tap or a hold's head, cool
    static constexpr int FlickPoints = 500;     // a flick (always perfect)
    static constexpr int HoldPoints = 500;      // a hold held through to its end
    static constexpr int TickPoints = 50;       // each hold tick
    static constexpr int ComboBonus = 15;       // per difficulty step, for each new longest combo
    static constexpr double TickSeconds = 0.2;  // a held hold ticks this often, play time
    // Star thresholds, as fractions of the full score.
    static constexpr float StarThresholds[3] = {0.4f, 0.6f, 0.95f};
    static constexpr int StartingLife = 10;  // a play's life unless the song's says otherwise
    static constexpr int ExtraLife = 10;     // what the extra-life offer before a play adds

    // The multiplier of a difficulty name: "easy" 10, "normal" 15, "hard" 20, anything else 10.
    static int DifficultyMultiplier(std::string_view difficulty);

    explicit Scoreboard(int life = StartingLife) : life(life) {}

    // ---- What a play sets before it starts
    int DiffTimes() const { return diffTimes; }
    void DiffTimes(int value) { diffTimes = value; }
    int NoteCount() const { return noteCount; }
    void NoteCount(int value) { noteCount = value; }
    // Until set, no star can be earned.
    const std::vector<float>& Thresholds() const { return thresholds; }
    void Thresholds(std::vector<float> values) { thresholds = std::move(values); }
    // NoteCount x (PerfectPoints + ComboBonus x DiffTimes) formed in 32 bits and wrapped, as
    // the thresholds were always computed.
    float FullScore() const;

    // ---- Values with rules
    int Life() const { return life; }
    // At zero or below raises outOfLife once; a second zero changes nothing.
    void Life(int value);
    int Score() const { return score; }
    // Earns at most one star per change and moves the progress towards the next star.
    void Score(int value);
    int Combo() const { return combo; }
    // A new longest combo adds ComboBonus x DiffTimes through the Score setter.
    void Combo(int value);

    // ---- Plain values
    int Perfect() const { return perfect; }
    void Perfect(int value) { perfect = value; }
    int Cool() const { return cool; }
    void Cool(int value) { cool = value; }
    int Miss() const { return miss; }
    void Miss(int value) { miss = value; }
    int MaxCombo() const { return maxCombo; }
    void MaxCombo(int value) { maxCombo = value; }
    int Stars() const { return stars; }
    int HoldTicks() const { return holdTicks; }
    // The progress bar towards the next star, 0 to 1; it stays once all stars are earned.
    float StarProgress() const { return starProgress; }
    const std::vector<float>& HitErrors() const { return hitErrors; }

    // ---- The judgements of a play
    // A tap or a hold's head hit: its error, its points, its count, the combo.
    void Hit(Grade grade, float errorMs);
    // A flick hit: perfect.
    void Flicked(float errorMs);
    // A hold held through to its end.
    void HoldCompleted();
    // A note passed unhit, or a hold let go: the combo breaks and a life is lost.
    void Missed();
    // One hold tick.
    void HoldTick();

    // The figures of the play as it stands, ended as `completed` says.
    PlayRecord Record(bool completed) const;

    // ---- Signals, raised after the change
    Signal<int> scoreChanged;  // the new score
    Signal<int> comboChanged;  // the new combo
    Signal<int> lifeChanged;   // the new life
    Signal<int> starEarned;    // the stars now earned, 1 to 3
    Signal<> outOfLife;        // life reached zero

private:
    int life;
    int score = 0;
    int combo = 0;
    int perfect = 0;
    int cool = 0;
    int miss = 0;
    int diffTimes = 1;
    int noteCount = 0;
    int maxCombo = 0;
    int stars = 0;
    int holdTicks = 0;
    float starProgress = 0;
    std::vector<float> thresholds;
    std::vector<float> hitErrors;
};

}  // namespace play
