/*
 * Fetches pictures over HTTP, stores them as PNG files and reads them back as cropped textures.
 * DownloadPNG starts a chain of attempts, each a routine of its own that checks the cache and
 * network, downloads, decodes, saves, and then calls back with the crop. The callback comes only
 * from a fresh download that was saved, so callers read an already cached picture through
 * GetLocalPicToSprite.
 */
#include "game/common/DownloadPicMgr.h"

#include <cmath>
#include <optional>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OwnFiles.h"
#include "engine/platform/Services.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureArea.h"
#include "engine/services/HttpAwait.h"
#include "game/common/PersistentData.h"

DownloadPicMgr& DownloadPicMgr::Instance() {
    // The weak reference empties when the manager is destroyed, and the next call then makes a new
    // one.
    if (DownloadPicMgr* alive = instance.Get()) return *alive;
    engine::GameObject& object = engine::CreateObject("DownloadPicMgr");
    engine::DontDestroyOnLoad(object);
    DownloadPicMgr& manager = object.AddComponent<DownloadPicMgr>();
    instance = &manager;
    return manager;
}

std::filesystem::path DownloadPicMgr::CachePath(const std::string& fileName) {
    return PersistentData::File(fileName + ".png");
}

engine::Routine DownloadPicMgr::DownloadPNG(std::string url, std::string fileName,
                                            engine::Weak<engine::Component> receiver,
                                            PictureCallback sprite) {
    // Not a coroutine itself: the caller receives the routine of attempt 1.
    return Attempt(std::move(url), std::move(fileName), std::move(receiver), std::move(sprite), 1);
}

// The parameters are taken by value because the routine outlives the call and needs them after
// each wait.
engine::Routine DownloadPicMgr::Attempt(std::string url, std::string fileName,
                                        engine::Weak<engine::Component> receiver, PictureCallback sprite,
                                        int attempt) {
    const std::filesystem::path path = CachePath(fileName);
    std::error_code error;
    engine::Services& services = engine::GetServices();
    // The error_code overload does not throw. If the check itself fails it reports false, and the
    // download goes ahead.
    if (path.empty() || std::filesystem::exists(path, error)) co_return;
    if (services.device && !services.device->IsNetworkReachable()) co_return;

    std::shared_ptr<engine::HttpTransfer> transfer;
    if (services.http) {
        engine::HttpRequest request{
            .url = url, .timeoutSeconds = TimeoutSeconds, .maxBodyBytes = engine::HttpLimits::Picture};
        transfer = services.http->Send(std::move(request));
    }
    const engine::HttpResponse response = co_await transfer;
    std::shared_ptr<engine::Texture> picture;
    if (response.Ok()) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
        picture = engine::Texture::LoadFromMemory({bytes, response.body.size()});
    }
    // A failed response and a body that does not decode both end up here and are retried alike.
    if (!picture) {
        engine::LogError("pic loading timeout");
        if (attempt >= MaxAttempts) {
            engine::LogError("pic loading gave up after " + std::to_string(attempt) + " attempts: " + url);
            co_return;
        }
        // Retried on the manager, which outlives the scene that asked.
        engine::WaitRealSeconds pause(RetrySeconds * std::pow(2.0, attempt - 1));
        co_await pause;
        // The arguments can be moved since this attempt ends here. The next one repeats the cache
        // and network checks, so it stops quietly if the file has appeared meanwhile.
        StartRoutine(Attempt(std::move(url), std::move(fileName), std::move(receiver), std::move(sprite),
                             attempt + 1));
        co_return;
    }
    // The whole picture is saved, not the crop, so other sizes can be cut from it later. If saving
    // fails, the callback is not run.
    if (!SaveNativeFile(engine::EncodePng(*picture), path)) co_return;
    std::shared_ptr<engine::Texture> cropped = Crop(*picture, CropWidth, CropHeight);
    // The receiver is tested this late because it may have been destroyed during the waits.
    if (receiver && sprite && cropped) sprite(std::move(cropped));
}

std::shared_ptr<engine::Texture> DownloadPicMgr::GetLocalPicToSprite(const std::string& fileName, int width,
                                                                     int height) {
    std::shared_ptr<engine::Texture> picture = GetLoaclPicFile(fileName);
    return picture ? Crop(*picture, width, height) : nullptr;
}

std::shared_ptr<engine::Texture> DownloadPicMgr::GetLoaclPicFile(const std::string& fileName) {
    const std::vector<std::uint8_t> bytes = ReadFile(CachePath(fileName));
    if (bytes.empty()) return nullptr;
    return engine::Texture::LoadFromMemory(bytes);
}

std::shared_ptr<engine::Texture> DownloadPicMgr::Crop(const engine::Texture& picture, int width, int height) {
    // A picture 300 wide cropped to 176 starts at x = 62. One 100 wide gives -38, so the area
    // reaches past both sides.
    return engine::CopyArea(picture, (picture.Width() - width) / 2, 0, width, height);
}

std::vector<std::uint8_t> DownloadPicMgr::ReadFile(const std::filesystem::path& filePath) {
    std::string reason;
    const std::optional<std::string> bytes =
        engine::ReadRegularFile(filePath, engine::HttpLimits::Picture, &reason);
    if (!bytes) {
        engine::LogError("cannot read " + reason);
        return {};
    }
    return {bytes->begin(), bytes->end()};
}

bool DownloadPicMgr::SaveNativeFile(const std::vector<std::uint8_t>& bytes,
                                    const std::filesystem::path& path) {
    // An empty file would count as cached and keep the picture from being downloaded again.
    if (bytes.empty()) return false;
    // Written aside and moved into place: a cut-short write never looks like a cached file.
    std::string reason;
    if (engine::ReplaceFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, &reason))
        return true;
    engine::LogError(reason);
    return false;
}
