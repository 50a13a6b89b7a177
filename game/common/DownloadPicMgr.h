#pragma once
// The picture cache: a cover fetched from an address once, kept as "<fileName>.png" in the
// persistent data folder, and shown as its 176 x 172 crop centred at the bottom. One
// instance, made on first use and kept across scene loads; downloads run on it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Weak.h"

namespace engine {
class Texture;
}

class DownloadPicMgr : public engine::Component {
public:
    static constexpr int CropWidth = 176;
    static constexpr int CropHeight = 172;
    static constexpr double TimeoutSeconds = 10;
    // A picture that cannot be fetched is tried this often, waiting RetrySeconds, then twice
    // as long, and so on between attempts.
    static constexpr int MaxAttempts = 4;
    static constexpr double RetrySeconds = 1;

    using PictureCallback = std::function<void(std::shared_ptr<engine::Texture>)>;

    // The one instance: a new object "DownloadPicMgr" kept across scene loads on first use.
    static DownloadPicMgr& Instance();

    // Downloads url into the cache file of fileName and hands its crop to sprite, only while
    // receiver lives. Does nothing when the file is cached or the network is unreachable; a
    // failed attempt ("pic loading timeout") is tried again on the manager up to MaxAttempts.
    engine::Routine DownloadPNG(std::string url, std::string fileName,
                                engine::Weak<engine::Component> receiver, PictureCallback sprite);
    // The cached picture cropped to width x height, centred and from the bottom; null when the
    // file cannot be read. A narrower or shorter picture gives what lies inside it.
    std::shared_ptr<engine::Texture> GetLocalPicToSprite(const std::string& fileName, int width, int height);
    // The cached file decoded; null (logged) on any failure.
    std::shared_ptr<engine::Texture> GetLoaclPicFile(const std::string& fileName);

    // The cache file of fileName.
    static std::filesystem::path CachePath(const std::string& fileName);
    // The crop of a picture: width x height, centred horizontally, from the bottom.
    static std::shared_ptr<engine::Texture> Crop(const engine::Texture& picture, int width, int height);
    // The whole file; empty (logged) when it cannot be read.
    static std::vector<std::uint8_t> ReadFile(const std::filesystem::path& filePath);
    // Creates or truncates the file and writes the bytes; false (logged) on failure.
    static bool SaveNativeFile(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& path);

private:
    engine::Routine Attempt(std::string url, std::string fileName, engine::Weak<engine::Component> receiver,
                            PictureCallback sprite, int attempt);

    static inline engine::Weak<DownloadPicMgr> instance;
};
