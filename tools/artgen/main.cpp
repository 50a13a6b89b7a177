// artgen SONGS_DIR ASSETS_DIR ICONS_DIR: draws the song covers, the music packs' pictures,
// the UI pictures and the promotion pictures with their catalogue, from the same song
// catalogue songsynth reads, and the program's desktop icons.

#include <exception>
#include <iostream>
#include <map>
#include <vector>

#include "tools/artgen/AppIcon.h"
#include "tools/artgen/CoverArt.h"
#include "tools/artgen/PackArt.h"
#include "tools/artgen/PromoArt.h"
#include "tools/artgen/UiArt.h"
#include "tools/songsynth/ContentPlan.h"

namespace fs = std::filesystem;

static int Run(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: artgen SONGS_DIR ASSETS_DIR ICONS_DIR\n";
        return 2;
    }
    const fs::path assets = argv[2];
    std::string error;
    auto plan = songsynth::LoadPlan(argv[1], error);
    if (!plan) {
        std::cerr << "artgen: " << error << "\n";
        return 1;
    }
    bool ok = true;
    int index = 0;
    for (const auto& entry : plan->catalogue.songs) {
        const auto& song = plan->songs.at(entry.source);
        const fs::path cover = assets / "Resources/SongCover" / (song.name + ".png");
        ok = artgen::DrawCover(song.name, song.artist, song.bpm, index++, cover) && ok;
        // Covers the catalogue downloads come from the companion server's folder.
        if (entry.serverCover) {
            fs::create_directories(assets / "server/covers");
            fs::copy_file(cover, assets / "server/covers" / (entry.id + ".png"),
                          fs::copy_options::overwrite_existing);
        }
    }
    // A pack's picture is made of its songs' covers, drawn above.
    std::map<std::string, fs::path> coverOf;
    for (const auto& entry : plan->catalogue.songs)
        coverOf[entry.id] = assets / "Resources/SongCover" / (plan->songs.at(entry.source).name + ".png");
    int packIndex = 0;
    for (const auto& version : plan->catalogue.versions) {
        for (const auto& pack : version.packs) {
            std::vector<fs::path> covers;
            for (const auto& stem : pack.songs) covers.push_back(coverOf.at(stem));
            ok = artgen::DrawPackCover(covers, packIndex++,
                                       assets / "Resources" / (songsynth::PackCoverName(pack) + ".png")) &&
                 ok;
        }
    }
    ok = artgen::DrawUi(assets / "Resources/UI") && ok;
    ok = artgen::DrawPromotion(assets / "server") && ok;
    ok = artgen::DrawAppIcons(argv[3]) && ok;
    return ok ? 0 : 1;
}

// A tool run never ends in an uncaught exception: a file system failure is reported.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << "\n";
        return 1;
    }
}
