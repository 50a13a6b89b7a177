/*
 * Looks up one member of a JSON object and turns it into text.
 */
#include "game/online/JsonText.h"

#include <nlohmann/json.hpp>

std::string JsonText::Member(const nlohmann::json& object, const char* member) {
    const auto found = object.find(member);
    if (found == object.end() || found->is_null()) return {};
    if (found->is_string()) return found->get<std::string>();
    // The replace handler keeps dump from throwing on invalid UTF-8.
    return found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
