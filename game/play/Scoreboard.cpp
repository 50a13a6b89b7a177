/*
 * Keeps a play's score, combo, life and stars in step as judgements arrive. A hit adds its points
 * through the Score setter and then moves the combo, whose setter may call Score again for a
 * bonus; Score in turn tests for the next star. Signals go out from inside these setters, so
 * listeners run midway through a judgement.
 */
#include "game/play/Scoreboard.h"

#include <algorithm>
#include <cstdint>

#include "game/play/HitErrorStats.h"

namespace play {

int Scoreboard::DifficultyMultiplier(std::string_view difficulty) {
    if (difficulty == "easy") return 10;
    if (difficulty == "normal") return 15;
    if (difficulty == "hard") return 20;
    return 10;
}

float Scoreboard::FullScore() const {
    // 100 notes at a multiplier of 10 give 100 x (500 + 15 x 10) = 65000. The product is formed in
    // 64 bits so that the cast does the wrapping, not a signed overflow.
    auto full = static_cast<std::int32_t>(std::int64_t{noteCount} *
                                          (PerfectPoints + ComboBonus * std::int64_t{diffTimes}));
    return static_cast<float>(full);
}

void Scoreboard::Life(int value) {
    // Losses after the last life leave the value alone and emit nothing; a positive value still
    // gets through.
    if (value <= 0 && life <= 0) return;
    life = value;
    lifeChanged.Emit(life);
    if (value <= 0) outOfLife.Emit();
}

void Scoreboard::Combo(int value) {
    combo = value;
    // After a run of 5 and a miss, the next five hits pay no bonus and the sixth does.
    if (maxCombo < value) {
        maxCombo = value;
        Score(score + ComboBonus * diffTimes);
    }
    comboChanged.Emit(combo);
}

void Scoreboard::Score(int value) {
    score = value;
    // All stars earned (or no thresholds set): the progress stays as it was.
    if (stars >= static_cast<int>(thresholds.size())) return scoreChanged.Emit(score);
    const float full = FullScore();
    const float next = thresholds[stars] * full;
    const bool earned = next < static_cast<float>(score);
    if (earned) ++stars;
    const float previous = stars >= 1 ? thresholds[stars - 1] * full : 0.0f;
    // A star just earned leaves no span: the bar shows it full.
    const float span = next - previous;
    const float reached = static_cast<float>(score) - previous;
    // With a full score of 65000, thresholds 0.4 and 0.6 and one star held, a score of 32500 gives
    // (32500 - 26000) / (39000 - 26000) = 0.5.
    starProgress = span > 0 ? std::clamp(reached / span, 0.0f, 1.0f) : (reached > 0 ? 1.0f : 0.0f);
    if (earned) starEarned.Emit(stars);
    scoreChanged.Emit(score);
}

void Scoreboard::Hit(Grade grade, float errorMs) {
    hitErrors.push_back(errorMs);
    const bool perfectHit = grade == Grade::Perfect;
    Score(score + (perfectHit ? PerfectPoints : CoolPoints));
    if (perfectHit)
        ++perfect;
    else
        ++cool;
    Combo(combo + 1);
}

void Scoreboard::Flicked(float errorMs) {
    hitErrors.push_back(errorMs);
    ++perfect;
    Score(score + FlickPoints);
    Combo(combo + 1);
}

void Scoreboard::HoldCompleted() {
    Score(score + HoldPoints);
    Combo(combo + 1);
}

void Scoreboard::Missed() {
    Combo(0);
    ++miss;
    Life(life - 1);
}

void Scoreboard::HoldTick() {
    Score(score + TickPoints);
    ++holdTicks;
}

PlayRecord Scoreboard::Record(bool completed) const {
    PlayRecord record;
    record.completed = completed;
    record.score = score;
    record.perfect = perfect;
    record.cool = cool;
    record.miss = miss;
    record.combo = combo;
    record.maxCombo = maxCombo;
    record.stars = completed ? stars : 0;
    record.holdTicks = holdTicks;
    record.fullCombo = completed && miss == 0;
    MeanAndStdDev(hitErrors, record.errorMeanMs, record.errorStdDevMs);
    return record;
}

}  // namespace play
