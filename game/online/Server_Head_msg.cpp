/*
 * Parses the text once and takes both members from that one object, so an array, a number or a
 * bare string gives no head.
 */
#include "game/online/Server_Head_msg.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "game/online/JsonText.h"

namespace ServerManager {

std::optional<Server_Head_msg> Server_Head_msg::Parse(std::string_view head) {
    const auto object = engine::JsonInput::Parse(head);
    if (!object.is_object()) return std::nullopt;
    return Server_Head_msg{JsonText::Member(object, "code"), JsonText::Member(object, "msg")};
}

}  // namespace ServerManager
