#pragma once
// The lock state of a catalogue song, decided in this order: a coin price, then a video,
// both until the song is unlocked; then a star threshold above the player's star total
// (whatever the unlock entry says); else playable.

class SongLibManager;

enum class SongLockState { CoinLocked, VideoLocked, StarLocked, Playable };

class SongUnlock {
public:
    SongUnlock() = delete;

    // The state of the song at catalogue position `index`. A playable song not yet marked
    // unlocked is marked so: unlocked songs stay unlocked.
    static SongLockState Decide(const SongLibManager& library, int index);
};
