/*
 * Builds URLs for shipped files from the folders set at start and sends them through the engine's
 * HTTP client, so a fetch needs both the folders and the client.
 */
#include "game/common/StreamingAssets.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/services/DataFolders.h"
#include "engine/services/Http.h"

namespace {

// Borrowed, not owned; while it is null, Url returns an empty string.
const engine::DataFolders* folders = nullptr;

}  // namespace

void StreamingAssets::UseFolders(const engine::DataFolders* value) {
    folders = value;
}

std::string StreamingAssets::Url(std::string_view relative) {
    std::string url = folders ? folders->StreamingAssetsUrl(relative) : std::string();
    if (url.empty()) engine::LogError("StreamingAssets: no URL for \"" + std::string(relative) + "\"");
    return url;
}

std::shared_ptr<engine::HttpTransfer> StreamingAssets::Fetch(std::string_view relative) {
    engine::HttpClient* http = engine::GetServices().http.get();
    if (!http) {
        engine::LogError("StreamingAssets: no HTTP client to read \"" + std::string(relative) + "\"");
        return nullptr;
    }
    engine::HttpRequest request;
    request.url = Url(relative);
    // Url has already logged the failure, so this returns without a second message.
    if (request.url.empty()) return nullptr;
    return http->Send(std::move(request));
}
