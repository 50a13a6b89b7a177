#pragma once
// One song from outside, as an import finds it: an .osz archive, or the chart files of one
// folder (a simfile song folder, loose .osu files). Gives its chart files and the other files
// they name (music, pictures), whichever way the song is stored.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace play {
class ZipArchive;
}

class SongSource {
public:
    struct File {
        std::string name;   // relative to the song's folder, '/' between folders
        std::string bytes;  // its content
    };

    // The song in an .osz archive; none, with `error` saying why, for a refused archive.
    static std::unique_ptr<SongSource> FromArchive(const std::filesystem::path& archive, std::string& error);
    // The chart files given, all of one folder.
    static std::unique_ptr<SongSource> FromFolder(const std::filesystem::path& folder,
                                                  const std::vector<std::filesystem::path>& charts);
    ~SongSource();

    // Where the song came from, as the player named it.
    const std::filesystem::path& Origin() const { return origin; }
    // The chart files (.osu, .sm, .ssc), read whole; `error` set for one that could not be.
    std::vector<File> ChartFiles(std::string& error) const;
    // The file a chart names (its music, its picture), relative to the song's folder; found
    // as written, else ignoring the case of ASCII letters. False when it is not there.
    bool Fetch(const std::string& name, File& file, std::string& error) const;

private:
    SongSource() = default;
    std::filesystem::path origin;
    std::unique_ptr<play::ZipArchive> archive;  // set for an .osz
    std::vector<std::filesystem::path> charts;  // the chart files of a folder
};
