/*
 * Derives a song's lock state from its catalogue entries and the player record, and writes the
 * unlock entry for a song found playable.
 */
#include "game/library/SongUnlock.h"

#include "game/common/NumberText.h"
#include "game/library/SongLibManager.h"
#include "game/player/PlayerLocalData.h"

SongLockState SongUnlock::Decide(const SongLibManager& library, int index) {
    const std::string& id = library.songIDList[index];
    const bool unlocked = PlayerLocalData::getSongIsLock(id) == 1;
    if (library.unlockCoinList[index] != "0" && !unlocked) return SongLockState::CoinLocked;
    if (library.UnlockVideoList[index] != "0" && !unlocked) return SongLockState::VideoLocked;
    const std::string& threshold = library.unlockStarList[index];
    // With threshold "30", 29 stars lock the song and 30 do not; unreadable text counts as 0.
    if (threshold != "0" && PlayerLocalData::PlayerStar() < NumberText::ParseInt(threshold).value_or(0))
        return SongLockState::StarLocked;
    if (!unlocked) PlayerLocalData::setSongIsLock(id, 1);
    return SongLockState::Playable;
}
