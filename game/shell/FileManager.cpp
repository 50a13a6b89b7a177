/*
 * Fetches a picture over HTTP, stores it as a PNG in a folder of the persistent data, and reads
 * stored files back. UploadPNG is the main path: it awaits the transfer, decodes the body, asks
 * PathForFile for a checked target and saves the encoded picture there. The reading and writing of
 * bytes is passed on to DownloadPicMgr.
 */
#include "game/shell/FileManager.h"

#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureArea.h"
#include "engine/services/HttpAwait.h"
#include "game/common/DownloadPicMgr.h"
#include "game/common/PersistentData.h"

namespace {

// A plain relative name: no root, no "..".
bool StaysInside(const std::filesystem::path& path) {
    if (path.empty() || path.is_absolute()) return false;
    // Compares whole path parts: "a/../b" is refused although it would end up inside, while a name
    // such as "..a" passes.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

}  // namespace

FileManager& FileManager::Instance() {
    static FileManager manager;
    return manager;
}

std::filesystem::path FileManager::PathForFile(const std::string& filename, const std::string& dic) {
    const std::filesystem::path folder = PersistentData::File(dic);
    // An empty `dic` or `filename` is refused too. Callers must test for the empty path this
    // returns.
    if (folder.empty() || !StaysInside(dic) || !StaysInside(filename)) {
        engine::LogError("FileManager: " + dic + "/" + filename + " is not a file of the data folder");
        return {};
    }
    std::error_code error;
    // The error_code form doesn't throw, and the path is returned even when the folder could not
    // be made.
    std::filesystem::create_directories(folder, error);
    return folder / filename;
}

// The strings and the callback are taken by value because the coroutine outlives the call that
// started it.
engine::Routine FileManager::UploadPNG(std::string url, std::string fileName, std::string dic,
                                       std::function<void(bool)> IsLoad) {
    engine::HttpClient* http = engine::GetServices().http.get();
    std::shared_ptr<engine::HttpTransfer> transfer;
    if (http) {
        engine::HttpRequest request{.url = url,
                                    .timeoutSeconds = DownloadPicMgr::TimeoutSeconds,
                                    .maxBodyBytes = engine::HttpLimits::Picture};
        transfer = http->Send(std::move(request));
    }
    const engine::HttpResponse response = co_await transfer;
    std::shared_ptr<engine::Texture> picture;
    if (response.Ok()) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
        picture = engine::Texture::LoadFromMemory({bytes, response.body.size()});
    }
    const std::filesystem::path path = PathForFile(fileName, dic);
    // The order matters: the picture is dereferenced only once it is known to exist, and nothing
    // is encoded without a valid path.
    const bool saved = picture && !path.empty() && SaveNativeFile(engine::EncodePng(*picture), path);
    if (saved) engine::Log("文件" + path.string());
    // The callback may be empty; otherwise it hears false for a failed download, decode, path or
    // save alike.
    if (IsLoad) IsLoad(saved);
}

bool FileManager::SaveNativeFile(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& path) {
    return DownloadPicMgr::SaveNativeFile(bytes, path);
}

std::vector<std::uint8_t> FileManager::ReadFile(const std::filesystem::path& path) {
    return DownloadPicMgr::ReadFile(path);
}

std::shared_ptr<engine::Texture> FileManager::GetNativeFile(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    // No bytes gives null without trying to decode.
    return bytes.empty() ? nullptr : engine::Texture::LoadFromMemory(bytes);
}
