#pragma once
// The simulated ad network's pictures on the desktop, drawn over every scene: a banner strip,
// an interstitial with a close button, a rewarded "video" with its countdown and a close
// button. Objects: "AdOverlay" > "AdBanner", "AdInterstitial" > "AdClose",
// "AdRewarded" > "AdCountdown", "AdClose". Main thread only.

#include <functional>

#include "engine/ads/AdScreen.h"
#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {

class Engine;
class Text;

class AdOverlay : public Component {
public:
    struct Actions {
        std::function<void()> close;        // the close button of the ad on screen
        std::function<void()> bannerClick;  // a tap on the banner
    };

    // Builds the hidden overlay on a top-level object kept across scene loads.
    static AdOverlay& Create(Engine& engine, float deviceScale, Actions actions);
    // Shows what the network has on the screen now.
    void Present(const AdScreen& screen);

private:
    float deviceScale = 1;  // layout units per dp
    ObjectHandle banner;
    ObjectHandle interstitial;
    ObjectHandle rewarded;
    Weak<Text> bannerLabel;
    Weak<Text> interstitialLabel;
    Weak<Text> countdown;
};

}  // namespace engine
