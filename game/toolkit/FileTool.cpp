/*
 * Moves pictures and other files between the web, the disk and textures. The two routines,
 * DownLoadFile and IEGetSprite2dFromUrl, wait for the HTTP client across frames and give their
 * result through callbacks; the other methods finish within the call. Failures are mostly logged
 * and shown by an empty result, a null or a callback that isn't made, so callers have to test what
 * they get. DownLoadFile differs: its completion runs on success and failure alike.
 */
#include "game/toolkit/FileTool.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OwnFiles.h"
#include "engine/platform/Services.h"
#include "engine/render/Texture.h"
#include "engine/services/DataFolders.h"
#include "engine/services/FileSha1.h"
#include "engine/services/Http.h"
#include "engine/services/HttpAwait.h"

namespace TavrentTools {

namespace {

// Sizes are in units of 1048576 bytes: 1572864 of 3145728 gives "downloading... 1.50M / 3.00M".
// snprintf is bounded by the buffer, so an overlong text would be cut, not overrun.
std::string ProgressText(std::size_t written, std::size_t total) {
    char text[96];
    std::snprintf(text, sizeof text, "downloading... %.2fM / %.2fM", static_cast<double>(written) / 1048576.0,
                  static_cast<double>(total) / 1048576.0);
    return text;
}

}  // namespace

// The parameters are taken by value because the routine outlives the call that started it: a
// reference to a caller's temporary would dangle after the first wait. The completion carries no
// outcome, so a caller that needs one has to look at savePath.
engine::Routine FileTool::DownLoadFile(std::string url, std::string savePath,
                                       std::function<void()> completion,
                                       std::function<void(const std::string&)> progress,
                                       std::size_t maxBytes) {
    engine::HttpClient* http = engine::GetServices().http.get();
    std::shared_ptr<engine::HttpTransfer> transfer;
    if (http) {
        engine::HttpRequest request{.url = url, .timeoutSeconds = TimeoutSeconds, .maxBodyBytes = maxBytes};
        transfer = http->Send(std::move(request));
    }
    // Without a client the transfer is still null here; the response is then expected to be not
    // Ok, and the log names the missing client.
    const engine::HttpResponse response = co_await transfer;
    // Only a whole successful reply is kept: an error page saved as the file would be taken
    // for it for good.
    if (!response.Ok()) {
        engine::LogError("down fail:" + (http ? response.error : std::string("no HTTP client")));
        if (completion) completion();
        co_return;
    }
    engine::Log("-----" + savePath);
    const std::string& body = response.body;
    // The whole body is already in memory: the loop only spreads the progress texts over frames,
    // one chunk each. With chunks of 4 and a body of 10 it reports 4, 8 and 10, the minimum
    // keeping the last step from passing the end. An empty body reports nothing and goes straight
    // to the write.
    for (std::size_t counted = 0; counted < body.size();) {
        counted += std::min(ChunkBytes, body.size() - counted);
        const std::string text = ProgressText(counted, body.size());
        if (progress) progress(text);
        engine::Log(text);
        engine::NextFrame nextFrame;  // named: GCC 12 destroys a braced temporary in co_await twice
        co_await nextFrame;
    }
    // Written aside and renamed into place: a kill leaves no partial file, and a link planted
    // at savePath is replaced rather than written through. Every caller waits for the
    // completion, so a folder that is not there ends like any other failed download.
    std::string reason;
    if (!engine::ReplaceFile(savePath, body, &reason)) engine::LogError("down fail: cannot write " + reason);
    if (completion) completion();
}

bool FileTool::CompareFiles(const std::string& filePath1, const std::string& filePath2) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(filePath1, error) ||
        !std::filesystem::is_regular_file(filePath2, error))
        return false;
    const std::string digest1 = engine::FileSha1(filePath1);
    // An empty digest means the file could not be read. Without that test two unreadable files
    // would compare as equal.
    return !digest1.empty() && digest1 == engine::FileSha1(filePath2);
}

// A missing source is passed over silently, while a failed read or write is logged. The file goes
// through memory whole, so the picture size limit applies to it as well.
void FileTool::CopyFile(const std::string& srcPath, const std::string& tarPath) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(srcPath, error)) return;
    std::string reason;
    const std::optional<std::string> bytes =
        engine::ReadRegularFile(srcPath, engine::HttpLimits::Picture, &reason);
    if (!bytes || !engine::ReplaceFile(tarPath, *bytes, &reason))
        engine::LogError("cannot copy " + srcPath + " to " + tarPath + ": " + reason);
}

void FileTool::CopyFiles(const std::string& srcPath, const std::string& tarPath) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(srcPath, error)) {
        if (!entry.is_regular_file(error)) continue;
        const std::string file = entry.path().string();
        // The tail keeps its separator: "/a/b.png" from "/a" leaves "/b.png", giving "/c/b.png"
        // for a target "/c". If srcPath ends in a slash, tarPath must too, or the names run
        // together as "/cb.png". Subfolders are skipped, not descended into.
        CopyFile(file, tarPath + file.substr(srcPath.size()));
    }
    if (error) engine::LogError("cannot list " + srcPath + ": " + error.message());
}

// An empty vector stands for a failure and for an empty file alike; only the log tells them apart.
std::vector<std::uint8_t> FileTool::GetBytesFromFile(const std::string& filePath) {
    const std::optional<std::string> bytes = engine::ReadRegularFile(filePath, engine::HttpLimits::Picture);
    if (!bytes) {
        engine::LogError("File is not Exists");
        return {};
    }
    return {bytes->begin(), bytes->end()};
}

std::shared_ptr<engine::Texture> FileTool::GetSprite2dFromFile(const std::string& filePath) {
    std::error_code error;
    if (filePath.empty() || !std::filesystem::is_regular_file(filePath, error)) {
        engine::Log("file is nothing.");
        return nullptr;
    }
    return engine::Texture::LoadFromFile(filePath);
}

// The result is called only with a decoded picture. An empty address, a missing file, a failed
// request or undecodable bytes end the routine without a call, so nothing may depend on being
// called back.
engine::Routine FileTool::IEGetSprite2dFromUrl(std::string url,
                                               std::function<void(std::shared_ptr<engine::Texture>)> result) {
    if (url.empty()) {
        engine::Log("URL is nothing.");
        co_return;
    }
    if (!url.starts_with("http")) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(url, error)) {
            engine::Log("URL is not Exists.");
            co_return;
        }
        // A local path becomes a file URL, so disk and web pictures share the request, the size
        // limit and the decoding below. It is made absolute first because a file URL needs the
        // full path.
        url = engine::FileUrl(std::filesystem::absolute(url, error));
    }
    engine::HttpClient* http = engine::GetServices().http.get();
    std::shared_ptr<engine::HttpTransfer> transfer;
    if (http) {
        engine::HttpRequest request{.url = url, .maxBodyBytes = engine::HttpLimits::Picture};
        transfer = http->Send(std::move(request));
    }
    const engine::HttpResponse response = co_await transfer;
    if (!response.Ok()) {
        engine::Log("==error message" + (http ? response.error : std::string("no HTTP client")));
        co_return;
    }
    // The bytes are borrowed from the response, which stays alive in this routine while the
    // texture is decoded.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
    std::shared_ptr<engine::Texture> picture = engine::Texture::LoadFromMemory({bytes, response.body.size()});
    if (picture && result) result(std::move(picture));
}

}  // namespace TavrentTools
