/*
 * Builds a hidden panel of five play rows over the ranking, with a button that opens it and one
 * that closes it. The rows start hidden and empty, and their references are returned in Parts.
 * LocalPlaysPanel::Show gets the same Parts, together with the song named at the moment of the
 * press.
 */
#include "game/scenes/LocalPlaysTemplate.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/SceneParts.h"

namespace {

using namespace SceneParts;
using engine::GameObject;

constexpr float RowWidth = 860;
constexpr float RowHeight = 130;

}  // namespace

LocalPlaysPanel::Parts LocalPlaysTemplate::Build(GameObject& frame,
                                                 std::shared_ptr<const std::string> shownSong) {
    LocalPlaysPanel::Parts parts;
    // Over the ranking list, as tall.
    GameObject& panel = Rect("panel_my_plays", &frame, {0.5f, 0.5f}, {0, 20}, {RowWidth + 40, 1040});
    Picture(panel, {0.14f, 0.1f, 0.3f, 1});
    parts.panel = &panel;
    Label(Rect("text_title", &panel, {0.5f, 1}, {0, -50}, {RowWidth, 60}), "YOUR BEST PLAYS", 40,
          {1, 0.85f, 0.3f, 1});
    engine::Text& notice = Label(Rect("text_notice", &panel, {0.5f, 0.5f}, {0, 0}, {RowWidth, 80}),
                                 LocalPlaysPanel::NoPlaysText, 40, {0.7f, 0.72f, 0.9f, 1});
    parts.notice = &notice;
    for (int i = 0; i < 5; ++i) {
        // Rows step down by 130 + 12 = 142: the first is centred 150 below the panel's top, the
        // fifth 718.
        GameObject& row = Rect("MyPlay" + std::to_string(i + 1), &panel, {0.5f, 1},
                               {0, -150 - (RowHeight + 12) * static_cast<float>(i)}, {RowWidth, RowHeight});
        Picture(row, {0.2f, 0.16f, 0.38f, 0.9f}).raycastTarget = false;
        LocalPlaysPanel::Row entry;
        entry.row = &row;
        // The label spans 30 to 630 of the 860 wide row, and the button 640 to 840.
        entry.label = &LeftLabel(Rect("text_play", &row, {0, 0.5f}, {330, 0}, {600, 80}), "", 40);
        // The button and the returned entry share this one function object, so an action assigned
        // later through the entry reaches the button. While it is empty, a press does nothing.
        entry.watch = std::make_shared<std::function<void()>>();
        GameObject& watch = Button(
            "btn_watch", &row, {1, 0.5f}, {-120, 0}, {200, 90}, "Watch",
            [action = entry.watch] {
                if (*action) (*action)();
            },
            36);
        Skin(watch, "button_primary");
        row.SetActive(false);
        parts.rows.push_back(entry);
    }
    panel.SetActive(false);
    // Parts is captured by value, so this must come after the loop has added the rows.
    GameObject& open = Button(
        "btn_my_plays", &frame, {0, 1}, {170, -80}, {240, 84}, "My plays",
        [parts, shownSong] {
            if (shownSong) LocalPlaysPanel::Show(parts, *shownSong);
        },
        34);
    Skin(open, "button_secondary");
    GameObject& back = Button(
        "btn_back_ranking", &panel, {0.5f, 0}, {0, 70}, {360, 90}, "Ranking",
        [panel = parts.panel] {
            if (GameObject* shown = panel.Get()) shown->SetActive(false);
        },
        36);
    Skin(back, "button_secondary");
    return parts;
}
