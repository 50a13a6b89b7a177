#pragma once
// The rate dialog: one to five stars chosen with a slider. Copied from its template under
// "Canvas" and configured with initRatePanel: the rate prompt (RATE) or the back key's exit
// dialog (EXIT), which also offers the rating to a player who has not rated yet. Four or
// five stars open the game's store page and close the dialog.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Weak.h"

namespace engine {
class Slider;
}

enum class rateType { RATE = 0, EXIT = 1 };

class ratePanel : public engine::Component {
public:
    static inline engine::Weak<ratePanel> _instance;  // the dialog now open

    // ---- Set by the template
    std::array<engine::GameObject*, 5> ShowStar{};  // the lit stars, left to right
    engine::Slider* slider = nullptr;               // value 0 to 1
    engine::GameObject* btn_skip = nullptr;         // its "Text" child fades in on the prompt
    engine::GameObject* defaultPart = nullptr;      // the rate prompt's content
    engine::GameObject* exitPart = nullptr;         // the exit dialog for a player who has not rated
    engine::GameObject* morePart = nullptr;         // the exit dialog for a player who has rated

    // ---- State
    int Starnum = 5;              // stars now shown
    std::array<float, 6> times{};  // per band: consecutive frames the slider has stayed in it
    rateType type = rateType::RATE;
    bool isStartAni = true;  // the opening animation runs: the slider is not read

    // Copies the template under "Canvas" and configures it; null (logged) without a "Canvas".
    static ratePanel* Open(const engine::Template& rateLayer, rateType t);
    // The star band of a slider value: 0 (none) to 5, or -1 for a value in no band
    // (0.45, 0.631 and 0.813 themselves).
    static int Band(float v);

    // Becomes the open dialog: IsRateShow on.
    void Awake() override;
    // Reads the slider once the opening animation is over.
    void Update() override;
    // A dialog that goes with its scene is no longer open.
    void OnDestroy() override;

    void initRatePanel(rateType t);
    // Closes the dialog.
    void skip();
    // Quits the application.
    void exitGame();
    // Acts on the rating: rated; four or five stars open the store page and close.
    void GotoHttp();
    float returnValue() const;

    void HideAllStar() { ShowStars(0); }
    void ShowOneStar() { ShowStars(1); }
    void ShowtwoStar() { ShowStars(2); }
    void ShowthreeStar() { ShowStars(3); }
    void ShowfourStar() { ShowStars(4); }
    void ShowfiveStar() { ShowStars(5); }
    // Lights the first n stars.
    void ShowStars(int n);

private:
    void resetRate();
    engine::Routine aniStart();
    // Counts a frame in band num (0 to 4 for bands 1 to 5) and clears the others.
    void UpdateTimes(int num);
    // The stars' common parent.
    engine::GameObject* StarParent() const;
    void Close();
};
