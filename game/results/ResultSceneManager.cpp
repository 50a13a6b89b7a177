/*
 * Drives the result screen from the player record. Start fills in the figures, then either goes
 * straight to the end state, when the player returns from watching a replay, or starts the close
 * button's timer and the gift countdown. Stars are animated and credited separately: the animation
 * waits half a second, while EvaluateStars writes the record at once. The end state is reached
 * through ShowEndButtons, which the button controller calls as well, so it has to bear being
 * called more than once.
 */
#include "game/results/ResultSceneManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "game/common/EngineCalls.h"
#include "game/common/NumberText.h"
#include "game/library/ImportedSongs.h"
#include "game/library/ReplayWatch.h"
#include "game/library/SongLibManager.h"
#include "game/player/LocalReplays.h"
#include "game/player/PlayerLocalData.h"
#include "game/player/SettingsControls.h"
#include "game/results/RateOffer.h"

namespace {

// What the result screen says of a song from outside, where the ranking's difficulty goes.
constexpr const char* ImportedResultNote = "Local result: songs from outside are not ranked";

void SetText(const engine::Weak<engine::Text>& label, const std::string& text) {
    if (engine::Text* shown = label.Get()) shown->text = text;
}

void Show(const engine::ObjectHandle& object, bool shown) {
    if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

// Asks for activity in the hierarchy, so an object under a hidden parent does not count as
// showing.
bool IsShowing(const engine::ObjectHandle& object) {
    return object && object->ActiveInHierarchy();
}

}  // namespace

void ResultSceneManager::Start() {
    ShowFigures();
    Show(parts.watchReplay, LastPlayReplay().has_value());
    if (ReplayWatch::TakeReturned()) {
        // Back from watching the play: its gift was offered already.
        ShowEndButtons(parts);
    } else {
        After(CloseButtonSeconds, [this] {
            // The end buttons may be up before the 3.5 seconds are over, for instance after a tap
            // on the gift's overlay. The sister game's button stands for that state, and the close
            // button must not come back then.
            if (!IsShowing(parts.sisterGame)) Show(parts.close, true);
        });
        StartRoutine(CountDown());
    }
    const int stars = PlayerLocalData::songStar();
    // A play without stars has its own animation, "4", and leaves before EvaluateStars since there
    // is nothing to credit.
    if (stars == 0) {
        After(StarSeconds, [this] {
            if (auto* animation = parts.stars.Get()) animation->AddAnimation(1, "4", false, 0);
        });
        return;
    }
    // A practice earns none: its stars stay dark.
    if (!PlayerLocalData::IsPractice()) After(StarSeconds, [this, stars] { PlayStarAnimation(stars); });
    // Runs again when the scene is entered after a replay. By then the stored best is at least
    // this play's stars, so nothing is credited twice.
    EvaluateStars(SongLibManager::getInstance());
}

std::optional<play::Replay> ResultSceneManager::LastPlayReplay() {
    const std::optional<LocalReplays::Entry>& last = LocalReplays::Last();
    // The last entry counts only if its song is the one in the record; otherwise the screen would
    // offer a replay of another song.
    if (!last || last->replay.chart.songId != PlayerLocalData::SongId()) return std::nullopt;
    return last->replay;
}

std::string ResultSceneManager::RateNote() {
    if (!PlayerLocalData::IsPractice()) return "";
    return "at " + SettingsControls::Times(PlayerLocalData::PlayRate(), 2) +
           "  \xC2\xB7  practice: no stars, no unlocks, not uploaded";
}

void ResultSceneManager::ShowFigures() {
    SetText(parts.score, NumberText::Grouped(PlayerLocalData::PlayerScore()));
    SetText(parts.perfect, std::to_string(PlayerLocalData::PlayerPerfectCount()));
    SetText(parts.cool, std::to_string(PlayerLocalData::PlayerCoolCount()));
    SetText(parts.miss, std::to_string(PlayerLocalData::PlayerMissCount()));
    SetText(parts.rate, RateNote());
    const SongLibManager& library = SongLibManager::getInstance();
    const int song = library.IndexOf(PlayerLocalData::SongId());
    // The score and counts are set before this lookup, so a song the library does not know still
    // shows them and lacks only its names and difficulty.
    if (song < 0 || song >= static_cast<int>(library.songNameList.size())) {
        engine::LogWarning("ResultSceneManager: song \"" + std::string(PlayerLocalData::SongId()) +
                           "\" is not in the library");
        return;
    }
    SetText(parts.songName, library.songNameList[song]);
    SetText(parts.rankingPanel.songName, library.songNameList[song]);
    if (song < static_cast<int>(library.artistNameList.size()))
        SetText(parts.artistName, library.artistNameList[song]);
    if (song < static_cast<int>(library.difficultyList.size()))
        SetText(parts.rankingPanel.difficulty, "[" + library.difficultyList[song] + "]");
    // Comes last because it replaces the artist and difficulty texts set just above.
    if (const ImportedChartInfo* imported = ImportedSongs::Find(library.songIDList[song])) {
        SetText(parts.artistName, library.artistNameList[song] + "  \xC2\xB7  " + imported->difficulty);
        SetText(parts.rankingPanel.difficulty, ImportedResultNote);
    }
}

void ResultSceneManager::EvaluateStars(const SongLibManager& library) {
    const int stars = PlayerLocalData::songStar();
    const std::string song(PlayerLocalData::SongId());
    if (PlayerLocalData::IsPractice()) {
        engine::Log("stars of \"" + song + "\" not credited: played at a practice rate");
        return;
    }
    const int best = PlayerLocalData::getSongStar(song);
    engine::Log("该次成绩星星为:" + std::to_string(stars) + ",此前最好成绩为:" + std::to_string(best));
    // An equal result ends here too, so only a real improvement reaches the writes below.
    if (best >= stars) return;
    // A kill between these writes would credit the stars again on a replay.
    const engine::PreferenceGroup group = PlayerLocalData::Group();
    // Only the gain is added. With a total of 10, a best of 1 and 3 stars now, the total becomes
    // 12 and the song's best 3.
    PlayerLocalData::PlayerStar(PlayerLocalData::PlayerStar() + stars - best);
    PlayerLocalData::setSongStar(song, stars);

    // Read back after the write, so the thresholds are compared with the new total.
    const int total = PlayerLocalData::PlayerStar();
    // The two lists run in parallel by index; the loop ends with the shorter one.
    for (std::size_t j = 0; j < library.songIDList.size() && j < library.unlockStarList.size(); ++j) {
        const std::string& id = library.songIDList[j];
        const std::string& threshold = library.unlockStarList[j];
        const std::optional<int> value = NumberText::ParseInt(threshold);
        if (!value) {
            engine::LogWarning("ResultSceneManager: star threshold \"" + threshold + "\" of \"" + id +
                               "\" is no whole number; the song is left as it is");
            continue;
        }
        // The total has to exceed the threshold: 12 stars unlock a song at 11 but not one at 12.
        // Here 0 means locked and 1 unlocked, so a song already open is not listed again. A
        // threshold written "0" is passed over.
        if (*value < total && threshold != "0" && PlayerLocalData::getSongIsLock(id) == 0) {
            PlayerLocalData::setSongIsLock(id, 1);
            PlayerLocalData::ReadyUnlockList().push_back(id);
        }
    }
}

void ResultSceneManager::PlayStarAnimation(int stars) {
    engine::Log("播放星星动画");
    if (auto* animation = parts.stars.Get()) animation->AddAnimation(1, std::to_string(stars), false, 0);
    // One sound per star, a third of a second apart: 0, 0.33 and 0.67 s for three stars. The
    // divisor must stay 3.0, as whole-number division would play them all at once.
    for (int k = 0; k < stars; ++k) After(k / 3.0, [] { EngineCalls::PlaySound("star"); });
}

engine::Routine ResultSceneManager::CountDown() {
    // Each wait is shortened by how late the last one resumed, so the seconds do not drift.
    double late = 0;
    // Shows 10 down to 0, which makes eleven waits, so the end comes about a second after "0"
    // appears.
    while (timeCount >= 0) {
        SetText(parts.countdown, std::to_string(timeCount));
        // Resuming 0.05 s late makes the next wait 0.95 s; the lower bound keeps a delay of over a
        // second from giving a negative wait.
        late = co_await engine::WaitSeconds(std::max(0.0, 1 - late));
        --timeCount;
    }
    // A claimed gift's overlay is still up: tapping it leads on.
    if (IsShowing(parts.giftMask)) co_return;
    ShowEndButtons(parts);
    RateOffer::OfferAfterPlay(rateLayer);
}

bool ResultSceneManager::EndButtonsShown() const {
    // The restart button stands for all three, since ShowEndButtons shows them together.
    const engine::GameObject* restart = parts.restart.Get();
    return restart && restart->ActiveInHierarchy();
}

// Works on the set passed in, so the button controller can use it with its own. It leaves the
// gift's overlay alone, which OnClickMask hides first, and the replay button, which Start has
// already set.
void ResultSceneManager::ShowEndButtons(const ResultSceneParts& parts) {
    if (auto* gift = parts.gift.Get()) gift->gameObject().SetActive(false);
    Show(parts.getGift, false);
    if (auto* countdown = parts.countdown.Get()) countdown->gameObject().SetActive(false);
    Show(parts.close, false);
    if (auto* effect = parts.confetti.Get()) effect->Stop();
    for (const engine::ObjectHandle* button : {&parts.restart, &parts.home, &parts.sisterGame})
        Show(*button, true);
}
