#pragma once
// A cell of a ranking list: a row of the panel (rank pictures for the top three, the
// position as rank text, the leader's name coloured) or of the result screen's strip (the
// rank as received, the leader's glow, the player's avatar). The cell template sets the parts.
// A panel row with a watch button offers the replay kept with its score.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScrollCell.h"
#include "game/online/RankingData.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Texture;
}  // namespace engine

class RankItemCallBack : public engine::Component, public engine::ScrollCell {
public:
    static constexpr int AvatarSize = 58;  // pixels taken from an avatar's lower-left corner

    bool IsSmallRanking = false;              // a strip cell rather than a panel row
    engine::GameObject* mImg_rank = nullptr;  // the rank picture
    engine::Text* mText_rank = nullptr;
    engine::Text* mPlayerNmae = nullptr;
    engine::Text* mPlayerScore = nullptr;
    std::shared_ptr<engine::Texture> mPlayerIcon;  // the strip's default avatar
    std::shared_ptr<engine::Texture> mImg_rank_frist, mImg_rank_second, mImg_rank_thirty;
    engine::GameObject* mWatch = nullptr;  // "btn_watch" of a panel row, shown for a ranked player
    // What the watch button does with the row the cell shows.
    std::function<void(const RankingData::Row& row, engine::GameObject& cell)> watchRow;

    void ScrollCellIndex(int idx) override;
    // The watch button's press: the shown row's replay.
    void WatchShownRow();
    // Downloads the picture and shows its lower-left 58 x 58 pixels on img; an error changes nothing.
    engine::Routine GetImage(std::string url, engine::Image* img);

    // "{0:N0} pts" of an integer text; the text itself when it is no integer.
    static std::string Points(const std::string& point);

private:
    void FillPanelRow(int idx);
    void FillStripCell(int idx);
    // Shows the picture for rank 1 to 3 at its own size.
    void ShowRankPicture(const std::shared_ptr<engine::Texture>& picture);

    int shownIndex = -1;
    std::optional<engine::Color> nameColour;  // the name's own colour, taken before the leader's is set
};
