/*
 * Fills one cell of a ranking list from the rows RankingData holds. The scroll list calls
 * ScrollCellIndex, which remembers the index and hands over to FillPanelRow or FillStripCell;
 * WatchShownRow later uses the same index to find the row again. A cell can be filled repeatedly
 * with different rows, so parts such as the name colour are set back before they are set anew.
 * Avatars arrive later through the GetImage routine.
 */
#include "game/online/RankItemCallBack.h"

#include <memory>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Services.h"
#include "engine/render/Texture.h"
#include "engine/services/Http.h"
#include "engine/services/HttpAwait.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/NumberText.h"
#include "game/contract/ObjectNames.h"
#include "game/online/RankingData.h"

namespace {

constexpr engine::Color LeaderName{242 / 255.0f, 248 / 255.0f, 72 / 255.0f, 1};

// Null both when the path finds no object and when the object lacks the component, so callers test
// once.
template <class T>
T* Part(engine::GameObject& cell, const char* path) {
    engine::GameObject* object = cell.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

void Show(engine::Component* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

}  // namespace

std::string RankItemCallBack::Points(const std::string& point) {
    const auto value = NumberText::ParseInt(point);
    // Text that is no integer keeps its form and still gets the unit: "n/a" becomes "n/a pts".
    return (value ? NumberText::Grouped(*value) : point) + " pts";
}

void RankItemCallBack::ScrollCellIndex(int idx) {
    gameObject().SetName("RankItem" + std::to_string(idx));
    shownIndex = idx;
    if (IsSmallRanking) {
        FillStripCell(idx);
    } else {
        FillPanelRow(idx);
    }
}

void RankItemCallBack::WatchShownRow() {
    // The row is looked up at the press, so after a reload the button acts on the row now at that
    // index. Strip cells have no replay and yield null.
    const RankingData::Row* row = IsSmallRanking ? nullptr : RankingData::GetRankingInfo(shownIndex);
    if (row && watchRow) watchRow(*row, gameObject());
}

void RankItemCallBack::ShowRankPicture(const std::shared_ptr<engine::Texture>& picture) {
    auto* image = mImg_rank ? mImg_rank->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    if (picture) image->SetSprite(picture);
    // Runs for a null picture too: the sprite already there stays and is only brought to its own
    // size.
    image->SetNativeSize();
}

void RankItemCallBack::FillPanelRow(int idx) {
    const RankingData::Row* row = RankingData::GetRankingInfo(idx);
    // Set before the return below, so a cell without a row also hides its button. It takes a row,
    // a user id and a handler to show it.
    if (mWatch) mWatch->SetActive(row && !row->user_id.empty() && watchRow);
    if (!row) return;
    const int position = idx + 1;
    if (mPlayerNmae) {
        // The template's colour is saved on the first fill only, before LeaderName can overwrite
        // it. Restoring it each time keeps a cell that once showed the leader from colouring the
        // next player's name.
        if (!nameColour) nameColour = mPlayerNmae->color;
        mPlayerNmae->color = *nameColour;
    }
    // The position in the list chooses between picture and text, while the received rank chooses
    // which picture. Index 2 is position 3 and shows a picture; index 3 is position 4 and shows
    // "4". If the row at position 2 carries rank "1", it gets the first picture and the leader's
    // colour.
    if (position > 3) {
        if (mImg_rank) mImg_rank->SetActive(false);
        Show(mText_rank, true);
    } else {
        if (mImg_rank) mImg_rank->SetActive(true);
        Show(mText_rank, false);
        if (row->rank == "1") {
            ShowRankPicture(mImg_rank_frist);
            if (mPlayerNmae) mPlayerNmae->color = LeaderName;
        } else if (row->rank == "2") {
            ShowRankPicture(mImg_rank_second);
        } else if (row->rank == "3") {
            ShowRankPicture(mImg_rank_thirty);
        } else {
            ShowRankPicture(nullptr);
        }
    }
    if (mText_rank) mText_rank->text = std::to_string(position);
    if (mPlayerNmae) mPlayerNmae->text = row->user_name;
    if (mPlayerScore) mPlayerScore->text = Points(row->point);
}

void RankItemCallBack::FillStripCell(int idx) {
    const RankingData::Row* row = RankingData::GetSmallRankingData(idx);
    if (!row) return;
    // A rank that is no number counts as 0, which takes the picture branch below and leaves the
    // sprite unchanged.
    const int rank = NumberText::ParseInt(row->rank).value_or(0);
    engine::GameObject* glow = gameObject().Find(ObjectNames::FirstGlow);
    if (rank < 4) {
        if (mImg_rank) mImg_rank->SetActive(true);
        Show(mText_rank, false);
        // Switched off for every rank below 4 first, so that rank 1 alone turns it on again.
        if (glow) glow->SetActive(false);
        if (rank == 1) {
            if (glow) glow->SetActive(true);
            ShowRankPicture(mImg_rank_frist);
        } else if (rank == 2) {
            ShowRankPicture(mImg_rank_second);
        } else if (rank == 3) {
            ShowRankPicture(mImg_rank_thirty);
        } else {
            ShowRankPicture(nullptr);
        }
    } else {
        if (mImg_rank) mImg_rank->SetActive(false);
        Show(mText_rank, true);
    }
    if (auto* icon = Part<engine::Image>(gameObject(), ObjectNames::PlayerIcon)) {
        if (!row->avatar.empty()) {
            // The routine finishes later; until then, or if the download fails, the icon keeps its
            // present sprite.
            StartRoutine(GetImage(row->avatar, icon));
        } else {
            icon->SetSprite(mPlayerIcon);
        }
    }
    if (mText_rank) mText_rank->text = row->rank;
    if (mPlayerNmae) mPlayerNmae->text = row->user_name;
    if (mPlayerScore) mPlayerScore->text = row->point;
}

// The url is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the first suspension.
engine::Routine RankItemCallBack::GetImage(std::string url, engine::Image* img) {
    engine::HttpClient* http = engine::GetServices().http.get();
    if (!http) co_return;
    // Named first: GCC 12 destroys a temporary inside a co_await expression twice.
    std::shared_ptr<engine::HttpTransfer> transfer =
        http->Send({.method = engine::HttpRequest::Method::Get,
                    .url = url,
                    .maxBodyBytes = engine::HttpLimits::Picture});
    const engine::HttpResponse response = co_await transfer;
    if (!response.Ok()) co_return;
    const auto picture = engine::Texture::LoadFromMemory(
        std::span(reinterpret_cast<const std::uint8_t*>(response.body.data()), response.body.size()));
    // Data that does not decode leaves the icon as it is. For a picture 100 rows high, the region
    // below starts at row 100 - 58 = 42.
    if (!picture) co_return;
    // Pixel rows run from the top; the lower-left corner starts AvatarSize rows above the bottom.
    if (auto avatar = picture->Region(0, picture->Height() - AvatarSize, AvatarSize, AvatarSize))
        img->SetSprite(avatar);
}
