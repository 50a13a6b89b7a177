// GameManager's part at the end of a play: out of life and the revive countdown, the
// record of the play, the end animations and the score upload.

#include <memory>
#include <string>

#include "common/UrlSafeText.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"
#include "engine/render/Animator.h"
#include "engine/ui/SkeletonAnimation.h"
#include "game/common/EngineCalls.h"
#include "game/contract/AnalyticsEvents.h"
#include "game/contract/SceneNames.h"
#include "game/gameplay/DelayToInvoke.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/NoteManager.h"
#include "game/library/ImportedSongs.h"
#include "game/library/ReplayWatch.h"
#include "game/online/ServerRequest.h"
#include "game/play/ReplayFormat.h"
#include "game/player/LocalReplays.h"
#include "game/player/PlayerLocalData.h"

using namespace EngineCalls;

namespace {

void OpenResultScene() {
    SetAudioPaused(false);
    engine::Engine::Current().LoadScene(GameManager::SceneAfterPlay());
}

bool Watched() {
    return NoteManager::instance && NoteManager::instance->Watching();
}

}  // namespace

std::string GameManager::SceneAfterPlay() {
    return Watched() ? ReplayWatch::SceneAfter() : std::string(SceneNames::Result);
}

void GameManager::OutOfLife() {
    if (gameOver) return;
    if (NoteManager::instance) NoteManager::instance->isPlay = false;
    SetAudioPaused(true);
    if (scene) {
        GameSceneObjects::Show(scene->loadingMask, true);
        GameSceneObjects::Show(scene->revivePanel, true);
    }
    isReviveCount = true;
    ReviveCountDown();
}

void GameManager::ReviveCountDown() {
    if (engine::SkeletonAnimation* animation = scene ? scene->reviveCountdown : nullptr)
        animation->SetAnimation(0, "start2", false);
    // Every out-of-life step has its own countdown: one left from an earlier offer still
    // ends a later one.
    StartRoutine(DelayToInvoke::DelayToInvokeDo(
        [this] {
            if (isReviveCount) GameOver(false);
        },
        ReviveSeconds));
}

void GameManager::GameOver(bool isFlag) {
    // Two countdowns may both run out; the play ends once.
    if (gameOver) return;
    gameOver = true;
    if (scene) GameSceneObjects::Show(scene->loadingMask, false);
    // A watched replay keeps nothing: its play was kept when it was played.
    if (Watched()) return isFlag ? PlayCompletedAnimation() : PlayGameOverAnimation();
    // The last play's figures, for the result screen; a failed play earns no star.
    const play::PlayRecord record = Record(isFlag);
    PlayerLocalData::songStar(record.stars);
    PlayerLocalData::PlayerCombo(record.combo);
    PlayerLocalData::PlayerScore(record.score);
    PlayerLocalData::PlayerPerfectCount(record.perfect);
    PlayerLocalData::PlayerCoolCount(record.cool);
    PlayerLocalData::PlayerMissCount(record.miss);
    if (NoteManager::instance)
        if (std::optional<play::Replay> replay = NoteManager::instance->TakeReplay(isFlag))
            LocalReplays::Save(*replay);
    if (!isFlag) {
        SendEvent(AnalyticsEvents::FailLevel, PlayerLocalData::SongId());
        PlayGameOverAnimation();
        return;
    }
    SendEvent(AnalyticsEvents::FinishLevel, PlayerLocalData::SongId());
    PlayCompletedAnimation();
    UploadScore();
}

void GameManager::PlayGameOverAnimation() {
    engine::SkeletonAnimation* animation = scene ? scene->gameOver : nullptr;
    if (!animation) {
        engine::LogError("GameManager: no game-over animation; the result screen opens at once");
        return OpenResultScene();
    }
    animation->gameObject().SetActive(true);
    GameSceneObjects::Show(scene->gameoverMask, true);
    engine::Weak<GameManager> self(this);
    engine::Weak<engine::SkeletonAnimation> source(animation);
    animation->AddAnimation(0, "animation", false, 0)->complete.AddListener([self, source] {
        engine::Log("进入动画回调");
        if (!self) return;
        self->After(GameOverPause, [self, source] {
            if (!source) return;
            source->AddAnimation(0, "animation2", false, 0)->complete.AddListener([self, source] {
                engine::Log("进入动画回调2");
                if (source) source->gameObject().SetActive(false);
                if (self) self->After(GameOverPause, OpenResultScene);
            });
        });
    });
}

void GameManager::PlayCompletedAnimation() {
    const bool fullCombo = board.Miss() == 0;
    engine::Animator* animator = scene ? (fullCombo ? scene->fullCombo : scene->completed) : nullptr;
    if (!animator) {
        engine::LogError("GameManager: no completion animation; the result screen opens at once");
        return OpenResultScene();
    }
    animator->gameObject().SetActive(true);
    animator->Play("Play");
    PlaySound(fullCombo ? "fullCombo" : "completed");
}

void GameManager::UploadScore() const {
    std::string user = PlayerLocalData::userID();
    std::string song(PlayerLocalData::SongId());
    if (PlayerLocalData::IsPractice()) {
        engine::Log("score of \"" + song + "\" not uploaded: played at a practice rate");
        return;
    }
    // The server ranks only the songs it knows: a song from outside keeps its result here.
    if (ImportedSongs::Find(song)) {
        engine::Log("score of \"" + song + "\" kept on this machine: songs from outside are not ranked");
        return;
    }
    // The play's replay goes with it: the server plays it back to check the score.
    const std::optional<LocalReplays::Entry>& last = LocalReplays::Last();
    const std::string replay = last && last->replay.chart.songId == song
                                   ? fourbeat::Base64Url(play::ReplayFormat::File(last->replay))
                                   : "";
    ServerManager::ServerRequest::Set_SongScore(
        user, song, 0, std::to_string(board.Score()),
        [user, song](bool success) {
            if (success) {
                engine::Log("上传分数成功,id:" + user + ",songid:" + song);
            } else {
                engine::LogWarning("上传分数失败");
            }
        },
        replay);
}
