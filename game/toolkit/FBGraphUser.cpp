/*
 * Turns the raw answer into a user, checking its shape first, then the id's characters. The
 * picture is optional and its absence does not reject the user.
 */
#include "game/toolkit/FBGraphUser.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"

namespace TavrentTools {
namespace {

std::string TextOf(const nlohmann::json& value) {
    // A value that is not a string keeps its JSON text: an id sent as the number 42 becomes "42".
    return value.is_string() ? value.get<std::string>() : value.dump();
}

bool IsPlainId(const std::string& id) {
    // The id becomes part of a file path, so separators and a leading dot are refused: "a/b" and
    // ".." both fail.
    return !id.empty() && id.size() <= 64 && id.front() != '.' &&
           std::all_of(id.begin(), id.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

}  // namespace

std::optional<FBGraphUser> ReadGraphUser(std::string_view raw) {
    const nlohmann::json answer = engine::JsonInput::Parse(raw);
    if (!answer.is_object() || !answer.contains("id") || !answer.contains("name")) return std::nullopt;
    FBGraphUser user{TextOf(answer["id"]), TextOf(answer["name"]), std::nullopt};
    if (!IsPlainId(user.id)) return std::nullopt;
    const auto picture = answer.find("picture");
    if (picture != answer.end() && picture->is_object()) {
        const auto data = picture->find("data");
        if (data != picture->end() && data->is_object()) {
            const auto url = data->find("url");
            // A data object without "url" gives an empty address, while a missing picture leaves
            // nullopt.
            user.avatarUrl = url != data->end() ? TextOf(*url) : std::string();
        }
    }
    return user;
}

}  // namespace TavrentTools
