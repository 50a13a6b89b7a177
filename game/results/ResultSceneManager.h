#pragma once
// The result screen's controller. At scene start it shows the figures of the play just
// finished (from the record), credits the stars it improved on the song's best to the star
// total and unlocks the songs that total now passes, plays the star animation and runs the
// ten-second gift countdown; at its end come the end buttons and, now and then, the rate
// prompt.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "game/play/Replay.h"
#include "game/results/ResultSceneParts.h"

class SongLibManager;

class ResultSceneManager : public engine::Component {
public:
    static constexpr double CloseButtonSeconds = 3.5;  // "btn_close" shows from then
    static constexpr double StarSeconds = 0.5;         // the star animation starts then

    int timeCount = 10;          // seconds left on the gift countdown
    engine::Template rateLayer;  // the rate dialog
    ResultSceneParts parts;      // the screen, from its builder

    void Start() override;

    // Compares the play's stars with the song's best: an improvement goes to the star total
    // and the best, and every song whose threshold the new total passes is unlocked and
    // listed for the main scene, in library order. A practice changes nothing.
    static void EvaluateStars(const SongLibManager& library);
    // What the result says of a play at a practice rate ("at 0.85×" and that it earned
    // nothing); empty at 1x.
    static std::string RateNote();
    // The end state: the gift offer goes, restart, home and the sister game show.
    static void ShowEndButtons(const ResultSceneParts& parts);
    // The end buttons are up: the screen has shown all it shows of the play.
    bool EndButtonsShown() const;
    // The replay of the play this screen shows, when it was kept.
    static std::optional<play::Replay> LastPlayReplay();

private:
    void ShowFigures();
    void PlayStarAnimation(int stars);
    engine::Routine CountDown();
};
