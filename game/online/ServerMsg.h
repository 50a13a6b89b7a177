#pragma once
// The game server's reply envelope: "head", "data" and "result", each kept as JSON text.

#include <optional>
#include <string>
#include <string_view>

namespace ServerManager {

struct ServerMsg {
    std::string head;    // JSON text of the "head" object
    std::string data;    // JSON text of "data"; "null" when absent
    std::string result;  // JSON text of "result"; "null" when absent

    // None when the body is not a JSON object or has no "head".
    static std::optional<ServerMsg> Parse(std::string_view body);
};

}  // namespace ServerManager
