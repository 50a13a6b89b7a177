#pragma once
// Replies in the game server's envelope: {"head":{"code":..,"msg":..},"data":..,"result":..},
// members in that order and no blanks, since the client reads parts of it as raw text.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "server/ServerStore.h"

namespace server {

struct Reply {
    int status = 200;  // HTTP status; equals the envelope's code
    std::string body;
};

// "msg" is "success", "data" the payload, "result" null unless given.
Reply Success(const nlohmann::ordered_json& data);
Reply Success(const nlohmann::ordered_json& data, const nlohmann::ordered_json& result);
// An error: code is also the HTTP status; data and result are null.
Reply Failure(int code, std::string_view message);

// A ranking or user row: the 19 text members of a row in their fixed order.
nlohmann::ordered_json UserRow(int64_t rank, const UserProfile& user, int64_t point);

}  // namespace server
