/*
 * Runs the result screen. Start paints the figures of the last play, starts the countdown of the
 * gift offer, schedules the star animation and, when stars were won, settles the star total and
 * new unlocks. The figures come from the hand-over values of PlayerLocalData, while best stars,
 * total and unlocks go to its persistent entries. When the countdown ends it shows the end buttons
 * and offers the rate prompt, unless the gift overlay is up and waits for a tap.
 */
#include "game/results/ResultSceneManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "game/common/EngineCalls.h"
#include "game/common/NumberText.h"
#include "game/common/SceneFind.h"
#include "game/library/SongLibManager.h"
#include "game/player/PlayerLocalData.h"
#include "game/results/RateOffer.h"

namespace {

// An empty path means that root names the label itself; otherwise path is looked up below root. A
// missing object, or one without a Text, is passed over silently.
void SetText(std::string_view root, std::string_view path, const std::string& text) {
    engine::GameObject* object = path.empty() ? SceneFind::Named(root) : SceneFind::Under(root, path);
    if (auto* label = object ? object->GetComponent<engine::Text>() : nullptr) label->text = text;
}

engine::SkeletonAnimation* StarAnimation() {
    engine::GameObject* object = SceneFind::Under("Canvas", "animation_star");
    return object ? object->GetComponent<engine::SkeletonAnimation>() : nullptr;
}

}  // namespace

void ResultSceneManager::Start() {
    ShowFigures();
    After(CloseButtonSeconds, [] {
        // btn_AD appears together with the end buttons. If it is already showing, the gift offer
        // is over and the close button must not come back.
        if (!SceneFind::IsShowing("Canvas", "btn_AD")) SceneFind::Show("Canvas", "btn_close", true);
    });
    StartRoutine(CountDown());
    const int stars = PlayerLocalData::songStar();
    // A play without stars uses the animation named "4" and returns before EvaluateStars, as 0
    // stars cannot beat a best of 0 or more.
    if (stars == 0) {
        After(StarSeconds, [] {
            if (auto* animation = StarAnimation()) animation->AddAnimation(1, "4", false, 0);
        });
        return;
    }
    // The count is captured by value, so the animation shows this play's stars even if the
    // hand-over value changes during the delay.
    After(StarSeconds, [this, stars] { PlayStarAnimation(stars); });
    EvaluateStars(SongLibManager::getInstance());
}

void ResultSceneManager::ShowFigures() {
    SetText("text_result_score", {}, NumberText::Grouped(PlayerLocalData::PlayerScore()));
    SetText("text_result_perfect", {}, std::to_string(PlayerLocalData::PlayerPerfectCount()));
    SetText("text_result_cool", {}, std::to_string(PlayerLocalData::PlayerCoolCount()));
    SetText("text_result_miss", {}, std::to_string(PlayerLocalData::PlayerMissCount()));
    const SongLibManager& library = SongLibManager::getInstance();
    const int song = library.IndexOf(EngineCalls::SongId());
    if (song < 0 || song >= static_cast<int>(library.songNameList.size())) {
        engine::LogWarning("ResultSceneManager: song \"" + std::string(EngineCalls::SongId()) +
                           "\" is not in the library");
        return;
    }
    SetText("text_song_name", {}, library.songNameList[song]);
    SetText("Canvas", "RankingMask/Frame/text_songName", library.songNameList[song]);
    // The lists are separate and may be shorter than the list of names, so each is checked before
    // the same index is used on it.
    if (song < static_cast<int>(library.artistNameList.size()))
        SetText("text_artist_name", {}, library.artistNameList[song]);
    if (song < static_cast<int>(library.difficultyList.size()))
        SetText("Canvas", "RankingMask/Frame/text_diff", "[" + library.difficultyList[song] + "]");
}

// Can be repeated for the same play: after the first run the stored best equals the stars, so a
// second run returns early and adds nothing.
void ResultSceneManager::EvaluateStars(const SongLibManager& library) {
    const int stars = PlayerLocalData::songStar();
    const std::string song(EngineCalls::SongId());
    const int best = PlayerLocalData::getSongStar(song);
    engine::Log("该次成绩星星为:" + std::to_string(stars) + ",此前最好成绩为:" + std::to_string(best));
    if (best >= stars) return;
    // Only the improvement is added: with a total of 10, a best of 1 and 3 stars now, the total
    // becomes 12.
    PlayerLocalData::PlayerStar(PlayerLocalData::PlayerStar() + stars - best);
    PlayerLocalData::setSongStar(song, stars);

    const int total = PlayerLocalData::PlayerStar();
    // Identifiers and thresholds belong together by position, and the loop ends with the shorter
    // list.
    for (std::size_t j = 0; j < library.songIDList.size() && j < library.unlockStarList.size(); ++j) {
        const std::string& id = library.songIDList[j];
        const std::string& threshold = library.unlockStarList[j];
        const std::optional<int> value = NumberText::ParseInt(threshold);
        if (!value) {
            engine::LogWarning("ResultSceneManager: star threshold \"" + threshold + "\" of \"" + id +
                               "\" is no whole number; the song is left as it is");
            continue;
        }
        // The total must exceed the threshold: at 12, a total of 12 leaves the song locked and 13
        // unlocks it. Songs with the text "0" are left out, and the lock check keeps a song
        // already unlocked from being listed again.
        if (*value < total && threshold != "0" && PlayerLocalData::getSongIsLock(id) == 0) {
            PlayerLocalData::setSongIsLock(id, 1);
            PlayerLocalData::ReadyUnlockList().push_back(id);
        }
    }
}

void ResultSceneManager::PlayStarAnimation(int stars) {
    engine::Log("播放星星动画");
    if (auto* animation = StarAnimation()) animation->AddAnimation(1, std::to_string(stars), false, 0);
    // Dividing by 3.0 spaces the sounds: three stars sound at 0, about 0.33 and about 0.67
    // seconds. Integer division would start all three at 0.
    for (int k = 0; k < stars; ++k) After(k / 3.0, [] { EngineCalls::PlaySound("star"); });
}

engine::Routine ResultSceneManager::CountDown() {
    // Each wait is shortened by how late the last one resumed, so the seconds do not drift.
    double late = 0;
    // 0 is shown for a second of its own, so a count starting at 5 takes about six seconds.
    while (timeCount >= 0) {
        SetText("Canvas", "text_timedown", std::to_string(timeCount));
        // After resuming 0.2 seconds late the next wait is 0.8; the lower bound of 0 covers a
        // delay of more than a second.
        late = co_await engine::WaitSeconds(std::max(0.0, 1 - late));
        --timeCount;
    }
    // A claimed gift's overlay is still up: tapping it leads on.
    if (SceneFind::IsShowing("Canvas", "mask_gift")) co_return;
    // OnClickClose does not stop this routine, so both calls may run a second time. The parts are
    // then set to the state they already have, and a prompt opened earlier has stored today, so no
    // other is due.
    ShowEndButtons();
    RateOffer::OfferAfterPlay(rateLayer);
}

// Reached from the end of the countdown, the early close and the tap on the overlay, so it sets
// each part outright and assumes nothing about what is showing.
void ResultSceneManager::ShowEndButtons() {
    for (const char* path : {"animation_gift", "btn_get_bg", "text_timedown", "btn_close"})
        SceneFind::Show("Canvas", path, false);
    engine::GameObject* particles = SceneFind::Named("gameover_particle");
    if (auto* effect = particles ? particles->GetComponent<engine::ParticleEffect>() : nullptr)
        effect->Stop();
    // Showing btn_AD is also the sign that keeps the delayed close button in Start hidden.
    for (const char* path : {"btn_restart", "btn_home", "btn_AD"}) SceneFind::Show("Canvas", path, true);
}
