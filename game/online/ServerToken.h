#pragma once
// The device account's secret: the server hands it out with the account and refuses
// writes for the account without it. Kept in the preference "ServerToken"; it never
// goes to a log or to a host other than the game server.

#include <string>
#include <string_view>

#include "engine/services/Http.h"

class ServerToken {
public:
    ServerToken() = delete;

    static std::string Get();
    // Drops the token with the account it belongs to.
    static void Forget();
    // Takes "token" of a device-account reply's "data". Only while "Daily_userid" is still
    // empty, as the id of the same reply is then the one the caller stores.
    static void KeepFromAccountReply(std::string_view body);
    // "Authorization: Bearer <token>" for an address of the game server; nothing for other
    // hosts or while no token is stored.
    static engine::HttpRequest::Fields HeadersFor(std::string_view url);
    // The text with the value of every "token" member masked, for the log.
    static std::string Masked(std::string_view text);
};
