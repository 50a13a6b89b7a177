/*
 * Sends a game server request through the platform's HTTP client with the headers that ServerToken
 * gives for its URL.
 */
#include "game/online/GameServerHttp.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "game/online/ServerToken.h"

std::shared_ptr<engine::HttpTransfer> GameServerHttp::Send(engine::HttpRequest request,
                                                           std::string_view logUrl,
                                                           engine::HttpTransfer::Callback onDone) {
    engine::HttpClient* http = engine::GetServices().http.get();
    if (!http) {
        engine::LogError("No HTTP client: " + std::string(logUrl) + " is not requested.");
        // onDone is not called on this path; the caller sees only the null result.
        return nullptr;
    }
    // Replaces any headers the caller set, and has to come before request is moved from.
    request.headers = ServerToken::HeadersFor(request.url);
    return http->Send(std::move(request), std::move(onDone));
}
