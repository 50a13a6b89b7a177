#pragma once
// A second small picture store beside DownloadPicMgr: pictures saved as PNG in named folders
// of the persistent data folder. Nothing in the game calls it yet.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {
class Texture;
}

class FileManager {
public:
    static FileManager& Instance();

    // filename in the folder dic of the persistent data folder, the folder made when missing;
    // empty (logged) when dic or filename would leave it.
    std::filesystem::path PathForFile(const std::string& filename, const std::string& dic);
    // Downloads the picture at url, saves it as PNG at PathForFile(fileName, dic) and reports
    // true to IsLoad, or false when it did not arrive.
    engine::Routine UploadPNG(std::string url, std::string fileName, std::string dic,
                              std::function<void(bool)> IsLoad);
    bool SaveNativeFile(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& path);
    std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);
    // The file decoded; null on any failure.
    std::shared_ptr<engine::Texture> GetNativeFile(const std::filesystem::path& path);
};
