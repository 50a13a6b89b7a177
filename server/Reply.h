#pragma once
// Replies in the game server's envelope: {"head":{"code":..,"msg":..},"data":..,"result":..},
// members in that order and no blanks, since the client reads parts of it as raw text.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "server/HttpMessage.h"
#include "server/ServerStore.h"

namespace server {

inline constexpr const char* JsonType = "application/json; charset=utf-8";

struct Reply {
    int status = 200;  // HTTP status; equals the envelope's code
    std::string body;
};

// "msg" is "success", "data" the payload, "result" null unless given.
Reply Success(const nlohmann::ordered_json& data);
Reply Success(const nlohmann::ordered_json& data, const nlohmann::ordered_json& result);
// The same with "data" already written as JSON text (the ranking replies build it directly).
Reply SuccessText(std::string_view data);
// An error: code is also the HTTP status; data and result are null.
Reply Failure(int code, std::string_view message);

// The reply as it goes out: JSON with the envelope's code as the HTTP status.
HttpReply ToHttp(Reply reply);

// Appends a ranking or user row as JSON text: the 19 text members of a row in their order.
void AppendUserRow(std::string& out, int64_t rank, const UserProfile& user, int64_t point);

}  // namespace server
