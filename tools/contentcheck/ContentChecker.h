#pragma once
// Checks a whole assets folder: the catalogue, every chart, the music, covers and sound
// effects it needs, whether the covers tell the songs apart, the music packs and the
// promotion catalogue of the companion server.

#include <filesystem>
#include <string>
#include <vector>

namespace contentcheck {

class ContentChecker {
public:
    explicit ContentChecker(std::filesystem::path assets);

    // Every problem found, one readable message each naming the file (and row); empty = all good.
    std::vector<std::string> Run();

private:
    void CheckCatalogue();
    void CheckCovers();
    void CheckCharts();
    void CheckSoundEffects();
    void CheckMusicPacks();
    void CheckPromotion();
    // Length of an Ogg Vorbis file in seconds, or a negative value when it cannot be read.
    double MusicSeconds(const std::string& songName);
    void Problem(const std::string& message) { problems_.push_back(message); }

    std::filesystem::path assets_;
    std::vector<std::string> problems_;
    std::vector<std::string> songIds_;
    std::vector<std::string> coverNames_;  // distinct covers the catalogue names, in order
};

}  // namespace contentcheck
