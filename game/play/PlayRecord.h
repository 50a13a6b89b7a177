#pragma once
// What the end of a play hands on: to the player record (the last play's figures and the
// song's stars), to the score upload, and to whoever prints the play's figures.

namespace play {

struct PlayRecord {
    bool completed = false;  // the song ran to its end; false: out of life, failed
    int score = 0;           // points at the end
    int perfect = 0;         // judgements
    int cool = 0;
    int miss = 0;
    int combo = 0;             // the combo at the end, not the longest
    int maxCombo = 0;          // the longest combo
    int stars = 0;             // stars earned, 0 to 3; 0 for a failed play
    int holdTicks = 0;         // hold ticks scored
    bool fullCombo = false;    // completed without a miss
    double errorMeanMs = 0;    // mean of the presses' signed errors; 0 without presses
    double errorStdDevMs = 0;  // their standard deviation (each press's own: Scoreboard::HitErrors)
};

}  // namespace play
