/*
 * Requests a song's ranking and, once RankingData has stored it, updates the two parts of the
 * panel. The scroll list is only told its size and refilled, as its cells fetch their rows
 * themselves; the own line is written directly from the row passed to the callback. Scene objects
 * are looked up when the reply arrives, and missing ones are skipped.
 */
#include "game/online/RankingPanel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/common/NumberText.h"
#include "game/common/SceneFind.h"
#include "game/online/RankItemCallBack.h"
#include "game/player/PlayerLocalData.h"

namespace {

constexpr int PanelNumber = 15;  // the request asks for this + 5 rows

}  // namespace

void RankingPanel::Load(const std::string& songID, Pictures pictures) {
    RankingData::GetRankingData(
        PlayerLocalData::userID(), songID, PanelNumber,
        [pictures = std::move(pictures)](bool success, std::optional<RankingData::Row> own) {
            if (!success) return;
            engine::GameObject* list =
                SceneFind::Under("Canvas", "RankingMask/Frame/Loop Vertical Scroll Rect");
            auto* rows = list ? list->GetComponent<engine::ScrollList>() : nullptr;
            if (rows) {
                // A fixed 20, equal to PanelNumber + 5. For an index beyond a shorter ranking
                // GetRankingInfo returns null and the cell fills nothing in.
                rows->SetTotalCount(Rows);
                rows->RefillCells();
            }
            // A successful load may come without an own row; the line then keeps what it shows.
            if (own) FillOwnLine(*own, pictures);
        });
}

void RankingPanel::FillOwnLine(const RankingData::Row& row, const Pictures& pictures) {
    engine::GameObject* line = SceneFind::Under("Canvas", "RankingMask/Frame/rankItem");
    if (!line) return;
    engine::GameObject* picture = line->Find("img_rank");
    engine::GameObject* number = line->Find("text_rank");
    const int rank = NumberText::ParseInt(row.rank).value_or(0);
    // Ranks 0 to 3 are shown as pictures, where 0 also covers a rank text that is no integer. From
    // 4 on the number replaces the picture.
    if (rank < 4) {
        if (picture) picture->SetActive(true);
        if (number) number->SetActive(false);
        auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
        if (image) {
            if (rank == 1) image->SetSprite(pictures.first);
            if (rank == 0) image->SetSprite(pictures.zero);
            if (rank == 3) image->SetSprite(pictures.third);
            if (rank == 2) image->SetSprite(pictures.second);
            image->SetNativeSize();
        }
    } else {
        SceneFind::SetText(number, std::to_string(rank));
        if (picture) picture->SetActive(false);
        if (number) number->SetActive(true);
    }
    SceneFind::SetText(line, "text_playerName", row.user_name);
    SceneFind::SetText(line, "text_score", RankItemCallBack::Points(row.point));
}
