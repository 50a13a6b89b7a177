/*
 * Creates the shared catalogue on first use and finds a song's position by scanning songIDList
 * from the front.
 */
#include "game/library/SongLibManager.h"

#include <algorithm>

SongLibManager& SongLibManager::getInstance() {
    static SongLibManager catalogue;
    return catalogue;
}

int SongLibManager::IndexOf(std::string_view songID) const {
    auto it = std::find(songIDList.begin(), songIDList.end(), songID);
    return it == songIDList.end() ? -1 : static_cast<int>(it - songIDList.begin());
}
