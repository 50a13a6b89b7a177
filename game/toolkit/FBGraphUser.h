#pragma once
// The user information of the social graph's answer to "me?fields=id,name,picture{url}".

#include <optional>
#include <string>
#include <string_view>

namespace TavrentTools {

struct FBGraphUser {
    std::string id;  // also names the avatar file
    std::string name;
    std::optional<std::string> avatarUrl;  // "picture" -> "data" -> "url", when the answer has them
};

// The user of an answer that is a JSON object with "id" and "name", whose id is a plain file
// name (letters, digits, "_", "-", ".", not starting with "."); nullopt for anything else.
std::optional<FBGraphUser> ReadGraphUser(std::string_view raw);

}  // namespace TavrentTools
