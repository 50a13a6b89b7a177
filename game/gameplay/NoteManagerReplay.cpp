// NoteManager's replay of the play: what the session took, with what it needs to be
// played back the same.

#include <algorithm>
#include <ctime>
#include <memory>

#include "game/gameplay/GameManager.h"
#include "game/gameplay/NoteManager.h"
#include "game/library/SongLibManager.h"
#include "game/player/PlayerLocalData.h"

namespace {

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

}  // namespace

void NoteManager::WatchLife(GameManager& board) {
    board.Hp(watching->life);
    auto revive = std::make_shared<std::size_t>(0);
    board.outOfLife = [this, &board, revive] {
        // No offer to answer: the replay's revive comes at once, and without one the play ends.
        if (*revive < watching->revives.size()) return board.Hp(watching->revives[(*revive)++].life);
        isPlay = false;
        board.GameOver(false);
    };
}

void NoteManager::RecordRevive(int life) {
    if (session) revives.push_back({session->JudgedUpTo() * 1000, life});
}

std::optional<play::Replay> NoteManager::TakeReplay(bool completed) const {
    if (!session || !GameManager::instance) return std::nullopt;
    play::Replay replay;
    replay.chart.hash = playChart.hash;
    replay.chart.songId = std::string(PlayerLocalData::SongId());
    SongLibManager& library = SongLibManager::getInstance();
    const int song = library.IndexOf(replay.chart.songId);
    if (song >= 0 && song < static_cast<int>(library.difficultyList.size()))
        replay.chart.difficulty = library.difficultyList[song];
    const play::PlaySettings& settings = session->Settings();
    replay.settings.timingOffsetMs = settings.timingOffsetMs;
    replay.settings.scrollSpeed = settings.lanes.Speed();
    replay.settings.rate = settings.rate;
    replay.seed = settings.seed;
    replay.player = PlayerLocalData::userID();
    replay.date = UtcNow();
    replay.life = startLife;
    replay.revives = revives;
    // Before its first frame nothing is judged yet.
    replay.endMs = std::max(session->JudgedUpTo(), 0.0) * 1000;
    for (const play::TakenInput& input : session->Inputs())
        replay.events.push_back({input.event.time * 1000, input.event.lane, input.event.kind, input.outcome});
    replay.figures = play::ReplayFigures::Of(GameManager::instance->Scoreboard(), completed);
    return replay;
}
