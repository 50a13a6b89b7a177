#pragma once
// What the simulated ad network has on the screen in one frame.

#include <string>

#include "engine/ads/AdSize.h"

namespace engine {

struct AdScreen {
    enum class FullScreen { None, Interstitial, Rewarded };

    bool bannerVisible = false;  // a loaded banner that is not hidden
    std::string bannerUnit;      // its ad unit
    AdSize bannerSize;           // dp
    AdPosition bannerPosition = AdPosition::Bottom;
    FullScreen fullScreen = FullScreen::None;  // the interstitial or video showing
    std::string fullScreenUnit;                // its ad unit
    double secondsLeft = 0;                    // rewarded: until the reward is earned
    bool rewardEarned = false;                 // rewarded: watched to the end
};

}  // namespace engine
