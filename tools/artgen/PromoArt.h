#pragma once
// The studio's sister games for the cross-promotion strip: icon, animated GIF and banner
// pictures, and the catalogue XML the companion server hands out.

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

struct SisterGame {
    std::string title;
    std::string info;
    std::string packageName;
    double hue;  // picks the game's colours
};

const std::vector<SisterGame>& SisterGames();

// Writes serverFolder/V2/GameAndroid.xml and the pictures it names under serverFolder/V2/promo.
bool DrawPromotion(const std::filesystem::path& serverFolder);

}  // namespace artgen
