#pragma once
// The "head" of a reply envelope: the server's code and message.

#include <optional>
#include <string>
#include <string_view>

namespace ServerManager {

struct Server_Head_msg {
    std::string code;  // 200, 400, 500 ... as text
    std::string msg;   // "success", or the server's message

    // None when the text is not a JSON object. Numbers are taken as their text.
    static std::optional<Server_Head_msg> Parse(std::string_view head);
};

}  // namespace ServerManager
