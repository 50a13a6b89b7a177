/*
 * Requests the strip once at Start and sizes the list from the rows that RankingData has stored by
 * the time the callback runs. User and song ids must be set in PlayerLocalData beforehand. The
 * callback captures the weak list handle instead of this, so a late reply finds null once the list
 * is gone.
 */
#include "game/online/InitSmallRanking.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollList.h"
#include "game/common/EngineCalls.h"
#include "game/online/RankingData.h"
#include "game/player/PlayerLocalData.h"

void InitSmallRanking::Start() {
    engine::Log("在请求前需要设置好当前的歌曲和用户名");
    RankingData::GetSmallRanking(
        PlayerLocalData::userID(), PlayerLocalData::SongId(), [list = cells](bool loaded) {
            if (!loaded) return;
            engine::Log("结束排行榜加载成功");
            engine::ScrollList* cells = list.Get();
            if (!cells) return;
            // As many cells as rows: a short board shows no empty places.
            const auto& rows = RankingData::mSmallRankingList();
            // Three rows give min(11, 3) = 3 cells, and an absent list gives 0.
            cells->SetTotalCount(std::min(Cells, rows ? static_cast<int>(rows->size()) : 0));
            cells->RefillCells();
        });
}
