/*
 * Loads the catalogue and the song sources it names into one plan, then turns that plan into the
 * text files to ship. Loading stops at the first failure and passes its message up through error,
 * so a returned plan holds a song for each source the catalogue lists. Building the texts relies
 * on that when it looks songs up.
 */
#include "tools/songsynth/ContentPlan.h"

#include "tools/songsynth/Arrangement.h"
#include "tools/songsynth/ChartMaker.h"
#include "tools/songsynth/ChartWriter.h"

namespace songsynth {

std::optional<ContentPlan> LoadPlan(const std::filesystem::path& songsDir, std::string& error) {
    auto catalogue = LoadCatalogue(songsDir / "catalogue.json", error);
    if (!catalogue) return std::nullopt;
    ContentPlan plan{*catalogue, {}};
    for (const CatalogueSong& entry : plan.catalogue.songs) {
        // Several catalogue entries may share a source; it is loaded once and kept under the
        // source stem, not the shown name.
        if (plan.songs.count(entry.source)) continue;
        auto song = LoadSong(songsDir / (entry.source + ".song"), error);
        if (!song) return std::nullopt;
        plan.songs.emplace(entry.source, *song);
    }
    for (const std::string& source : plan.catalogue.extraMusic) {
        auto song = LoadSong(songsDir / (source + ".song"), error);
        if (!song) return std::nullopt;
        // A source already loaded as a catalogue song keeps its first copy, since emplace does not
        // overwrite.
        plan.songs.emplace(source, *song);
    }
    return plan;
}

std::vector<TextFile> TextContent(const ContentPlan& plan) {
    std::vector<TextFile> out;
    for (const CatalogueSong& entry : plan.catalogue.songs) {
        const Song& song = plan.songs.at(entry.source);
        for (const Chart& chart : MakeCharts(song, Arrange(song))) {
            // A chart ships only when one of the entry's unlocks names its difficulty: with
            // unlocks for easy and hard, a normal chart is made but dropped.
            bool shipped = false;
            for (const Unlock& unlock : entry.unlocks) shipped |= unlock.difficulty == chart.difficulty;
            if (shipped)
                out.push_back({ChartPath(song.name + "-" + chart.difficulty), ChartJson(song, chart)});
        }
    }
    out.push_back({"StreamingAssets/SongLib/songLib.json", SongLibJson(plan.catalogue, plan.songs)});
    out.push_back({"Resources/interface.json", InterfaceJson(plan.catalogue)});
    return out;
}

std::filesystem::path ChartPath(const std::string& chartName) {
    return std::filesystem::path("StreamingAssets/Chart") / (chartName + ".json");
}

std::filesystem::path MusicPath(const std::string& songName) {
    return std::filesystem::path("Resources/music") / (songName + ".ogg");
}

std::filesystem::path SoundPath(const std::string& effect) {
    return std::filesystem::path("Resources/Audio") / (effect + ".wav");
}

}  // namespace songsynth
