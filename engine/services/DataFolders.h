#pragma once
// Where the game's files live: the persistent data folder (written at run time) and the
// shipped assets with their StreamingAssets (read by file:// URL) and Resources (by name).

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class DataFolders {
public:
    // Uses the given folders; the data folder is created when missing.
    DataFolders(std::filesystem::path dataFolder, std::filesystem::path assetsFolder);

    // $XDG_DATA_HOME/fourbeat, else ~/.local/share/fourbeat.
    static std::filesystem::path DefaultDataFolder();

    const std::filesystem::path& DataPath() const { return dataFolder; }
    const std::filesystem::path& AssetsPath() const { return assetsFolder; }
    std::filesystem::path StreamingAssetsPath() const { return assetsFolder / "StreamingAssets"; }
    std::filesystem::path ResourcesPath() const { return assetsFolder / "Resources"; }

    // file:// URL of a file below StreamingAssets ("/Chart/a.json"); empty for a path leaving it.
    std::string StreamingAssetsUrl(std::string_view relative) const;
    // A resource by name without extension ("SongCover/x"): the first existing file with one of
    // the extensions (".png"), or empty when there is none or the name leaves Resources.
    std::filesystem::path FindResource(std::string_view name,
                                       std::initializer_list<std::string_view> extensions) const;

private:
    std::filesystem::path dataFolder;
    std::filesystem::path assetsFolder;
};

// The file:// URL of an absolute path, percent-encoding every byte a URL path cannot hold.
std::string FileUrl(const std::filesystem::path& file);

}  // namespace engine
