/*
 * Resets the panel first and fills it later, when the reply arrives. Load clears the old rows and
 * own line, shows a waiting notice and sends the request; its callback then takes the shared list
 * in RankingData for the rows and the separately returned row for FillOwnLine. ShowLocalOnly does
 * the same reset but ends there. Handles are looked up at each use, so a part that no longer
 * exists is skipped.
 */
#include "game/online/RankingPanel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/common/NumberText.h"
#include "game/online/RankItemCallBack.h"
#include "game/player/PlayerLocalData.h"

namespace {

// Keep in step with Rows: 15 + 5 gives the 20 cells that Load fills.
constexpr int PanelNumber = 15;  // the request asks for this + 5 rows

}  // namespace

namespace {

// A count of 0 empties the list. The total is set before the refill so that the cells are rebuilt
// for the new count.
void ShowRows(const engine::Weak<engine::ScrollList>& rows, int count) {
    if (engine::ScrollList* list = rows.Get()) {
        list->SetTotalCount(count);
        list->RefillCells();
    }
}

// Null hides the notice. It is swapped for an empty string first, because assigning a null pointer
// to a std::string is undefined.
void ShowNotice(const engine::Weak<engine::Text>& notice, const char* text) {
    if (engine::Text* label = notice.Get()) {
        label->text = text ? text : "";
        label->gameObject().SetActive(text != nullptr);
    }
}

// Leaves the number's object active or not as it was; FillOwnLine decides between number and
// picture.
void ClearOwnLine(const RankingPanel::Line& line) {
    if (engine::GameObject* picture = line.rankPicture.Get()) picture->SetActive(false);
    for (const auto& text : {line.rankNumber, line.name, line.score})
        if (engine::Text* label = text.Get()) label->text.clear();
}

}  // namespace

void RankingPanel::Load(const Parts& panel, const std::string& songID, Pictures pictures) {
    // Another song's rows must not stand under this song's title, even for a moment.
    ShowRows(panel.rows, 0);
    ClearOwnLine(panel.own);
    // Writes through the shared pointer, so every holder of the string sees the new song.
    if (panel.shownSong) *panel.shownSong = songID;
    if (engine::GameObject* local = panel.localPlays.Get()) local->SetActive(false);
    // Set before the request goes out, so that it cannot overwrite the notice of an answer that
    // comes at once.
    ShowNotice(panel.notice, LoadingText);
    RankingData::GetRankingData(
        PlayerLocalData::userID(), songID, PanelNumber,
        [rows = panel.rows, own = panel.own, notice = panel.notice, pictures = std::move(pictures)](
            bool success, std::optional<RankingData::Row> row) {
            if (!success) return ShowNotice(notice, FailedText);
            // A missing list and an empty one both count as no scores.
            const bool empty = !RankingData::mListRankingData() || RankingData::mListRankingData()->empty();
            // The count is fixed: a ranking with 3 records still refills 20 cells.
            ShowRows(rows, empty ? 0 : Rows);
            ShowNotice(notice, empty ? EmptyText : nullptr);
            // Without a row of the player's own, the line stays cleared.
            if (row) FillOwnLine(own, *row, pictures);
        },
        // No server to answer says so too, rather than waiting for good.
        [notice = panel.notice] { ShowNotice(notice, FailedText); });
}

void RankingPanel::ShowLocalOnly(const Parts& panel, const std::string& songID) {
    if (panel.shownSong) *panel.shownSong = songID;
    if (engine::GameObject* local = panel.localPlays.Get()) local->SetActive(false);
    ShowRows(panel.rows, 0);
    ClearOwnLine(panel.own);
    ShowNotice(panel.notice, LocalOnlyText);
}

void RankingPanel::FillOwnLine(const Line& line, const RankingData::Row& row, const Pictures& pictures) {
    engine::GameObject* picture = line.rankPicture.Get();
    engine::Text* number = line.rankNumber.Get();
    // Text that is no number becomes rank 0 and so gets the zero picture.
    const int rank = NumberText::ParseInt(row.rank).value_or(0);
    // Picture and number exclude each other: rank 2 shows the second picture and hides the number,
    // rank 4 shows "4" and hides the picture.
    if (rank < 4) {
        if (picture) picture->SetActive(true);
        if (number) number->gameObject().SetActive(false);
        auto* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
        if (image) {
            if (rank == 1) image->SetSprite(pictures.first);
            if (rank == 0) image->SetSprite(pictures.zero);
            if (rank == 3) image->SetSprite(pictures.third);
            if (rank == 2) image->SetSprite(pictures.second);
            // Comes after the sprite is chosen, since the size is taken from it.
            image->SetNativeSize();
        }
    } else {
        if (number) number->text = std::to_string(rank);
        if (picture) picture->SetActive(false);
        if (number) number->gameObject().SetActive(true);
    }
    if (engine::Text* name = line.name.Get()) name->text = row.user_name;
    if (engine::Text* score = line.score.Get()) score->text = RankItemCallBack::Points(row.point);
}
