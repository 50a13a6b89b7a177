/*
 * Splits a reply into three members and writes each back as text for a later parse.
 */
#include "game/online/ServerMsg.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"

namespace ServerManager {

namespace {

// Invalid UTF-8 is replaced, as a strict dump would throw. Strings keep their quotes; an absent
// member and a JSON null both give "null".
std::string Text(const nlohmann::json& object, const char* member) {
    const auto found = object.find(member);
    if (found == object.end()) return "null";
    return found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::optional<ServerMsg> ServerMsg::Parse(std::string_view body) {
    const auto reply = engine::JsonInput::Parse(body);
    if (!reply.is_object() || !reply.contains("head")) return std::nullopt;
    return ServerMsg{Text(reply, "head"), Text(reply, "data"), Text(reply, "result")};
}

}  // namespace ServerManager
