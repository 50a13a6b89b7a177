/*
 * Builds the ranking panel as a hidden tree of widgets and returns handles to the parts that
 * change, leaving the filling to its user. Build makes the frame, the scroll list, a notice, the
 * player's own line and the local plays; the list calls Row whenever it needs another cell. Row
 * and the own line get the same columns from FillLine. One shared string, created in Build, names
 * the song on show: the rows read it when a watch button is tapped, so changing its text redirects
 * them all at once.
 */
#include "game/scenes/RankingPanelTemplate.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/library/RankedReplayWatch.h"
#include "game/online/RankItemCallBack.h"
#include "game/scenes/LocalPlaysTemplate.h"
#include "game/scenes/SceneParts.h"

namespace {

using namespace SceneParts;
using engine::GameObject;

constexpr float RowWidth = 860;
constexpr float RowHeight = 110;

constexpr float WatchWidth = 130;  // a row's watch button, right of its score

// The rank picture, rank number, name and score of a line, laid out left to right; the
// score leaves `right` pixels free at the line's end.
RankingPanel::Line FillLine(GameObject& line, float width, float right = 0) {
    // Picture and number share one centre, 70 units in. The picture starts hidden and the number
    // starts as a dash, so an unfilled line shows only the dash.
    GameObject& picture = Rect("img_rank", &line, {0, 0.5f}, {70, 0}, {80, 80});
    Picture(picture, {1, 1, 1, 1}).raycastTarget = false;
    picture.SetActive(false);
    engine::Text& rank = Label(Rect("text_rank", &line, {0, 0.5f}, {70, 0}, {110, 80}), "-", 44);
    // The 440 covers 140 before the name, a 20-unit gap and 280 for the score with its margin. For
    // 860 units and no reserve the name spans 140 to 560 and the score 580 to 840; with 130
    // reserved they span 140 to 430 and 450 to 710, and the watch button takes 720 to 850.
    const float nameWidth = width - 440 - right;
    engine::Text& name =
        Label(Rect("text_playerName", &line, {0, 0.5f}, {140 + nameWidth / 2, 0}, {nameWidth, 80}), "", 40);
    name.alignment = engine::TextAlignment::Left;
    name.ellipsis = true;
    engine::Text& score = Label(Rect("text_score", &line, {1, 0.5f}, {-150 - right, 0}, {260, 80}), "", 40,
                                {1, 0.85f, 0.3f, 1});
    score.alignment = engine::TextAlignment::Right;
    return {&picture, &rank, &name, &score};
}

}  // namespace

// The pointer decides the layout, not its text: null gives a plain row with a wider name, while a
// pointer to an empty string still gets a watch button.
GameObject& RankingPanelTemplate::Row(std::shared_ptr<const std::string> shownSong) {
    GameObject& row = Rect("RankItem", nullptr, {0.5f, 0.5f}, {0, 0}, {RowWidth, RowHeight});
    Picture(row, {0.2f, 0.16f, 0.38f, 0.9f}).raycastTarget = false;
    const RankingPanel::Line line = FillLine(row, RowWidth, shownSong ? WatchWidth : 0);
    auto& cell = row.AddComponent<RankItemCallBack>();
    if (shownSong) {
        // The handler holds a weak reference, so a tap after the cell component is gone does
        // nothing.
        engine::Weak<RankItemCallBack> self(&cell);
        GameObject& watch = Button(
            "btn_watch", &row, {1, 0.5f}, {-WatchWidth / 2 - 10, 0}, {WatchWidth, 76}, "Watch",
            [self] {
                if (self) self->WatchShownRow();
            },
            30);
        Skin(watch, "button_primary");
        // Hidden until the cell, which receives it next, shows it for a row.
        watch.SetActive(false);
        cell.mWatch = &watch;
        // Holding the shared pointer keeps the string alive, and it is read at the tap: a row
        // built while song A was shown starts the replay for B once the text says B.
        cell.watchRow = [shownSong](const RankingData::Row& shown, GameObject& from) {
            RankedReplayWatch::Start(shown.user_id, *shownSong, &from);
        };
    }
    cell.mImg_rank = line.rankPicture.Get();
    cell.mText_rank = line.rankNumber.Get();
    cell.mPlayerNmae = line.name.Get();
    cell.mPlayerScore = line.score.Get();
    cell.mImg_rank_frist = UiPicture("rank_first");
    cell.mImg_rank_second = UiPicture("rank_second");
    cell.mImg_rank_thirty = UiPicture("rank_third");
    return row;
}

RankingPanel::Parts RankingPanelTemplate::Build(GameObject& parent, std::function<void()> onClose) {
    GameObject& mask = Layer("RankingMask", &parent);
    Picture(mask, {0, 0, 0, 0.75f});
    // Sized for the 1080-wide layout; the main scene scales this frame by 1/1.5, to 640 x 1040 of
    // its units.
    GameObject& frame = Rect("Frame", &mask, {0.5f, 0.5f}, {0, 0}, {960, 1560});
    Picture(frame, {0.14f, 0.1f, 0.3f, 1}, "panel");
    Label(Rect("Title", &frame, {0.5f, 1}, {0, -80}, {700, 80}), "RANKING", 52, {1, 0.85f, 0.3f, 1});
    RankingPanel::Parts parts;
    parts.mask = &mask;
    parts.frame = &frame;
    parts.songName = &Label(Rect("text_songName", &frame, {0.5f, 1}, {0, -160}, {860, 70}), "", 48);
    parts.difficulty =
        &Label(Rect("text_diff", &frame, {0.5f, 1}, {0, -220}, {860, 50}), "", 36, {0.7f, 0.72f, 0.9f, 1});
    Skin(Button("btn_closeRanking", &frame, {1, 1}, {-80, -80}, {100, 100}, "", std::move(onClose)),
         "button_close");

    GameObject& list = Rect("Loop Vertical Scroll Rect", &frame, {0.5f, 0.5f}, {0, 20}, {RowWidth, 1000});
    // Clear, yet it catches the wheel and drags over the rows, which let pointers through.
    Picture(list, {0, 0, 0, 0});
    auto& rows = list.AddComponent<engine::ScrollList>();
    // Must exist before the template below copies the pointer, or rows would be built without
    // watch buttons. Later, change the string's text, not the pointer, since existing rows keep
    // the old one.
    parts.shownSong = std::make_shared<std::string>();
    rows.cellTemplate = [shownSong = parts.shownSong]() -> GameObject& { return Row(shownSong); };
    rows.cellSize = RowHeight;
    rows.spacing = 8;
    parts.rows = &rows;
    engine::Text& notice =
        Label(Rect("text_notice", &frame, {0.5f, 0.5f}, {0, 20}, {860, 80}), "", 40, {0.7f, 0.72f, 0.9f, 1});
    notice.gameObject().SetActive(false);
    parts.notice = &notice;

    GameObject& own = Rect("rankItem", &frame, {0.5f, 0}, {0, 130}, {RowWidth, 130});
    Picture(own, {0.35f, 0.24f, 0.6f, 1}).raycastTarget = false;
    // No space is reserved and no watch button added, so the player's own name gets the full 420
    // units.
    parts.own = FillLine(own, RowWidth);
    parts.localPlays = LocalPlaysTemplate::Build(frame, parts.shownSong).panel;
    mask.SetActive(false);
    return parts;
}
