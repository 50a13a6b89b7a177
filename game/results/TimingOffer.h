#pragma once
// The result screen's offer of a timing change: after a play with enough timed presses
// whose median is off, "Your presses were N ms late/early on average — adjust timing by
// N ms?" and "Apply", which moves PlayerTiming by that much from the next play on.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class Text;
}
namespace play {
struct HitErrorStats;
}

class TimingOffer : public engine::Component {
public:
    struct Parts {
        engine::ObjectHandle banner;      // "panel_timing_offer", shown only with an offer
        engine::Weak<engine::Text> text;  // "text_timing_offer"
        engine::ObjectHandle apply;       // "btn_timing_apply"
    } parts;

    // Shows the offer when the last play gives one.
    void Start() override;
    // "btn_timing_apply": the play's timing plus the change becomes the player's timing.
    void OnClickApply();

    // The offer's question for presses with these figures and this change.
    static std::string Question(const play::HitErrorStats& presses, int changeMs);

private:
    std::optional<int> change;
    int playedWithMs = 0;
};
