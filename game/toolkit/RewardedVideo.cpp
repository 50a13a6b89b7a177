#include "game/toolkit/RewardedVideo.h"

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "game/common/EngineCalls.h"
#include "game/contract/AnalyticsEvents.h"
#include "game/toolkit/AdmobManager.h"

namespace RewardedVideo {

bool Show(const engine::Component& owner, std::string_view eventValue, std::function<void()> reward) {
    TavrentTools::AdmobManager* ads = TavrentTools::AdmobManager::GetInstance();
    if (!ads) {
        engine::LogWarning("no ad manager is up: no rewarded video for \"" + std::string(eventValue) + "\"");
        return false;
    }
    engine::WorkQueue& mainThread = engine::Engine::Current().GetWorkQueue();
    engine::Weak<const engine::Component> alive(owner);
    return ads->ShowRewardedAd(
        [&mainThread, alive, value = std::string(eventValue), reward = std::move(reward)](bool earned) {
            if (!earned) return;
            mainThread.Post([alive, value, reward] {
                if (!alive) return;
                EngineCalls::SendEvent(AnalyticsEvents::ShowVideo, value);
                if (reward) reward();
            });
        });
}

}  // namespace RewardedVideo
