#pragma once
// File tools of the toolkit: downloading a file across frames and pictures from files.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace engine {
class Texture;
}

namespace TavrentTools {

class FileTool {
public:
    FileTool() = delete;

    static constexpr std::size_t ChunkBytes = 20480;  // written per frame
    static constexpr double TimeoutSeconds = 30;

    // GETs url and writes the body to savePath one chunk per frame, passing the progress
    // text "downloading... {0:F}M / {1:F}M" to progress (when set). An HTTP error status is
    // saved like any body. completion runs once the download has ended, also after a
    // failure (logged "down fail:"): callers look for the file themselves.
    static engine::Routine DownLoadFile(std::string url, std::string savePath,
                                        std::function<void()> completion,
                                        std::function<void(const std::string&)> progress = {});
    // The picture in a PNG or JPEG file; null, logged "file is nothing.", when the path is
    // empty or the file is missing (or logged as undecodable).
    static std::shared_ptr<engine::Texture> GetSprite2dFromFile(const std::string& filePath);
};

}  // namespace TavrentTools
