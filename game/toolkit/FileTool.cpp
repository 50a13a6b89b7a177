#include "game/toolkit/FileTool.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/services/Http.h"

namespace TavrentTools {

namespace {

std::string ProgressText(std::size_t written, std::size_t total) {
    char text[96];
    std::snprintf(text, sizeof text, "downloading... %.2fM / %.2fM", static_cast<double>(written) / 1048576.0,
                  static_cast<double>(total) / 1048576.0);
    return text;
}

}  // namespace

engine::Routine FileTool::DownLoadFile(std::string url, std::string savePath,
                                       std::function<void()> completion,
                                       std::function<void(const std::string&)> progress) {
    engine::HttpClient* http = engine::Engine::Current().GetServices().http.get();
    std::shared_ptr<engine::HttpTransfer> transfer;
    if (http) {
        engine::HttpRequest request{.url = url, .timeoutSeconds = TimeoutSeconds};
        transfer = http->Send(std::move(request));
    }
    const engine::HttpResponse response = co_await transfer;
    if (response.outcome == engine::HttpResponse::Outcome::TransportError) {
        engine::LogError("down fail:" + (http ? response.error : std::string("no HTTP client")));
        if (completion) completion();
        co_return;
    }
    engine::Log("-----" + savePath);
    std::ofstream file(savePath, std::ios::binary | std::ios::trunc);
    if (!file) {
        // Every caller waits for the completion, so a folder that is not there ends like
        // any other failed download.
        engine::LogError("down fail: cannot write " + savePath);
        if (completion) completion();
        co_return;
    }
    const std::string& body = response.body;
    for (std::size_t written = 0; written < body.size();) {
        const std::size_t chunk = std::min(ChunkBytes, body.size() - written);
        file.write(body.data() + written, static_cast<std::streamsize>(chunk));
        written += chunk;
        const std::string text = ProgressText(written, body.size());
        if (progress) progress(text);
        engine::Log(text);
        engine::NextFrame nextFrame;  // named: GCC 12 destroys a braced temporary in co_await twice
        co_await nextFrame;
    }
    file.close();
    if (!file) engine::LogError("down fail: writing " + savePath + " failed");
    if (completion) completion();
}

std::shared_ptr<engine::Texture> FileTool::GetSprite2dFromFile(const std::string& filePath) {
    std::error_code error;
    if (filePath.empty() || !std::filesystem::is_regular_file(filePath, error)) {
        engine::Log("file is nothing.");
        return nullptr;
    }
    return engine::Texture::LoadFromFile(filePath);
}

}  // namespace TavrentTools
