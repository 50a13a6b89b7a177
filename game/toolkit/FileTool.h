#pragma once
// File tools of the toolkit: downloading a file across frames, comparing and copying files,
// and pictures from files and addresses.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/services/Http.h"

namespace engine {
class Texture;
}

namespace TavrentTools {

class FileTool {
public:
    FileTool() = delete;

    static constexpr std::size_t ChunkBytes = 20480;  // counted per frame in the progress
    static constexpr double TimeoutSeconds = 30;

    // GETs url and writes the body to savePath one chunk per frame, passing the progress
    // text "downloading... {0:F}M / {1:F}M" to progress (when set). An HTTP error status is
    // saved like any body. completion runs once the download has ended, also after a
    // failure (logged "down fail:"): callers look for the file themselves.
    static engine::Routine DownLoadFile(std::string url, std::string savePath,
                                        std::function<void()> completion,
                                        std::function<void(const std::string&)> progress = {},
                                        std::size_t maxBytes = engine::HttpLimits::Picture);
    // Both files exist and their SHA-1 digests are equal.
    static bool CompareFiles(const std::string& filePath1, const std::string& filePath2);
    // Copies srcPath over tarPath; a missing source does nothing.
    static void CopyFile(const std::string& srcPath, const std::string& tarPath);
    // CopyFile for every file directly inside the folder srcPath into tarPath; subfolders
    // are left alone. Both paths end with "/".
    static void CopyFiles(const std::string& srcPath, const std::string& tarPath);
    // The whole file; empty, logged "File is not Exists", when it is missing.
    static std::vector<std::uint8_t> GetBytesFromFile(const std::string& filePath);
    // The picture in a PNG or JPEG file; null, logged "file is nothing.", when the path is
    // empty or the file is missing (or logged as undecodable).
    static std::shared_ptr<engine::Texture> GetSprite2dFromFile(const std::string& filePath);
    // Fetches the picture at url (http..., else a local file path) and passes it to result;
    // a missing source or a failed request ends with a log line and no result.
    static engine::Routine IEGetSprite2dFromUrl(std::string url,
                                                std::function<void(std::shared_ptr<engine::Texture>)> result);
};

}  // namespace TavrentTools
