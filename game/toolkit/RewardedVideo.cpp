/*
 * Asks AdmobManager for a rewarded video and queues the caller's work if the reward was earned.
 */
#include "game/toolkit/RewardedVideo.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/toolkit/AdmobManager.h"

namespace TavrentTools {

bool RewardedVideo::Show(std::function<void()> rewarded) {
    AdmobManager* ads = AdmobManager::GetInstance();
    if (!ads) {
        engine::LogWarning("RewardedVideo: the ad manager is not up; no video");
        return false;
    }
    // Looked up before the video starts, so the callback only posts to it; the queue must outlive
    // the callback.
    engine::WorkQueue& mainThread = engine::Engine::Current().GetWorkQueue();
    return ads->ShowRewardedAd([&mainThread, rewarded = std::move(rewarded)](bool earned) {
        if (earned) mainThread.Post(rewarded);
    });
}

}  // namespace TavrentTools
