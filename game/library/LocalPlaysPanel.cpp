/*
 * Fills a fixed set of row widgets from a song's local plays, in the order BestOf returns them,
 * and then shows the panel. Rows beyond the last play are hidden, plays beyond the last row are
 * left out, and the notice appears only when there are no plays.
 */
#include "game/library/LocalPlaysPanel.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/common/NumberText.h"
#include "game/library/ReplayWatch.h"
#include "game/player/LocalReplays.h"

void LocalPlaysPanel::Show(const Parts& parts, const std::string& songId) {
    const std::vector<LocalReplays::Entry> plays = LocalReplays::BestOf(songId);
    const std::string scene = engine::Engine::Current().ActiveSceneName();
    for (std::size_t i = 0; i < parts.rows.size(); ++i) {
        const Row& row = parts.rows[i];
        if (engine::GameObject* shown = row.row.Get()) shown->SetActive(i < plays.size());
        if (i >= plays.size()) continue;
        const play::Replay& replay = plays[i].replay;
        if (engine::Text* label = row.label.Get())
            label->text = "#" + std::to_string(i + 1) + "   " +
                          NumberText::Grouped(LocalReplays::ScoreOf(replay)) + "   " +
                          replay.date.substr(0, 10);
        // The callback keeps its own copies of the replay and the scene name, since both locals
        // end with this call.
        if (row.watch) *row.watch = [replay, scene] { ReplayWatch::Start(replay, scene); };
    }
    if (engine::Text* notice = parts.notice.Get()) notice->gameObject().SetActive(plays.empty());
    if (engine::GameObject* panel = parts.panel.Get()) panel->SetActive(true);
}
