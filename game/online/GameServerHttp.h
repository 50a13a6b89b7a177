#pragma once
// Sends a request of the game-server client with the engine's HTTP client, signed with
// the account token when it goes to the game server.

#include <memory>
#include <string_view>

#include "engine/services/Http.h"

class GameServerHttp {
public:
    GameServerHttp() = delete;

    // Null, and logged with logUrl, when the engine has no HTTP client.
    static std::shared_ptr<engine::HttpTransfer> Send(engine::HttpRequest request, std::string_view logUrl,
                                                      engine::HttpTransfer::Callback onDone = {});
};
