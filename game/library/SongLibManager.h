#pragma once
// The song catalogue: parallel lists in catalogue order (entry i of each describes
// song i) and derived lists of song identifiers. Filled once per process.

#include <string>
#include <string_view>
#include <vector>

class SongLibManager {
public:
    // The one catalogue of the process, created empty on first use.
    static SongLibManager& getInstance();

    // A catalogue of its own (tests); the game uses getInstance.
    SongLibManager() = default;
    SongLibManager(const SongLibManager&) = delete;
    SongLibManager& operator=(const SongLibManager&) = delete;

    // Position of songID in songIDList (first match), or -1.
    int IndexOf(std::string_view songID) const;
    // True once the load has finished, also when it failed: from then on the lists hold.
    bool IsLoaded() const { return loaded; }
    void MarkLoaded() { loaded = true; }

    // ---- Per song, by catalogue position ----
    std::vector<std::string> songIDList;
    std::vector<std::string> songNameList;
    std::vector<std::string> artistNameList;
    std::vector<std::string> difficultyList;    // "easy", "normal" or "hard"
    std::vector<std::string> unlockCoinList;    // decimal price; "0" when empty
    std::vector<std::string> unlockStarList;    // decimal star threshold; "0" when empty
    std::vector<std::string> songVideoIDList;   // video identifier
    std::vector<int> songHpList;                // starting life of a play
    std::vector<std::string> songCoverUrlList;  // possibly empty
    std::vector<std::string> UnlockVideoList;   // video-unlock marker; "0" when empty

    // ---- Song identifiers, in catalogue order when loaded ----
    std::vector<std::string> starLockSongList;  // star threshold given (even "0")
    std::vector<std::string> easyIDList;
    std::vector<std::string> normalIDList;
    std::vector<std::string> hardIDList;
    std::vector<std::string> myIDList;        // songs from outside, the "My songs" tab
    std::vector<std::string> favoriteIDList;  // favourites at load; the song list keeps it current
    std::vector<std::string> searchIDList;    // the last search's result

private:
    bool loaded = false;
};
