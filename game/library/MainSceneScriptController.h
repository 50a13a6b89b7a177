#pragma once
// The main scene's start-up: first-run values, the energy regained since the last visit,
// the counters, the list heights for the screen's shape, the unlock announcement and the
// back key's exit dialog; then the energy recovery countdown, ticked once a second.

#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Weak.h"

namespace engine {
class Text;
}

class MainSceneScriptController : public engine::Component {
public:
    using Clock = std::chrono::system_clock;

    static constexpr int recoverTime = 600;  // seconds per energy unit regained
    static constexpr int MaxEnergy = 5;      // recovery stops here; the record itself does not clamp

    engine::Template rateLayer;  // the exit dialog, copied under "Canvas" by the back key

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The recovery tick: counts down the running period and credits one unit at its end.
    void SetTimeText();
    // The back key: closes the check-in or the layer on top; with none, the exit dialog
    // unless one is showing.
    void OnBackKey();

private:
    // Credits the whole periods that passed since the stored period start.
    void CatchUpEnergy();
    void SizeLists();
    void AnnounceUnlocks();
    // Counts the song list and the unlock announcement once the catalogue is in.
    void FillLists();

    Clock::time_point lasttime;  // start of the running recovery period
    float countSpan = 0;         // seconds since the last tick
    engine::Weak<engine::Text> countText;
    int backKeyListener = 0;
    bool listFilled = false;  // the lists got their first count
    int unlockCount = 0;      // songs the announcement lists
};
