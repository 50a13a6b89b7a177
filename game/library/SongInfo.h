#pragma once
// One song as the music packs look it up; every field is text.

#include <string>

struct SongInfo {
    std::string songID;
    std::string songName;
    std::string artist;
    std::string difficulty;
    std::string unlockCoin;  // decimal price, "0" when not sold for coins
    std::string unlockStar;  // decimal star threshold, "0" when not locked by stars
    std::string videoID;
    std::string imageUrl;  // cover picture URL, possibly empty
};
