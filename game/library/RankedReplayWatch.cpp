#include "game/library/RankedReplayWatch.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/common/EngineCalls.h"
#include "game/library/ReplayWatch.h"
#include "game/online/ReplayDownload.h"

namespace {

// The fetch under way; it ends with its transfer, also when the HTTP client goes.
std::weak_ptr<engine::HttpTransfer>& Fetching() {
    static std::weak_ptr<engine::HttpTransfer> transfer;
    return transfer;
}

}  // namespace

void RankedReplayWatch::Start(const std::string& userId, const std::string& songId,
                              engine::ObjectHandle from) {
    const std::shared_ptr<engine::HttpTransfer> running = Fetching().lock();
    if ((running && !running->IsDone()) || userId.empty() || songId.empty()) return;
    const std::string scene = engine::Engine::Current().ActiveSceneName();
    Fetching() = ReplayDownload::Fetch(userId, songId, [scene, from](ReplayDownload::Result result) {
        // A layer closed or a scene left meanwhile: the player has moved on.
        const engine::GameObject* row = from.Get();
        if (!row || !row->ActiveInHierarchy() || engine::Engine::Current().ActiveSceneName() != scene) return;
        if (!result.replay) return EngineCalls::ShowToast(result.problem);
        if (!ReplayWatch::Start(std::move(*result.replay), scene)) EngineCalls::ShowToast(NotInGameText);
    });
}
