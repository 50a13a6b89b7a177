/*
 * Turns JSON text into an access token and back. Both readers pull the members out with Member,
 * which yields an empty text for one that is absent or not a string, and pass them through
 * Checked, which refuses empty texts, so a missing member and a bad one end alike in nullopt.
 */
#include "engine/social/AccessToken.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"

namespace engine {
namespace {

std::string Member(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::optional<AccessToken> Checked(AccessToken read) {
    // Blanks, line breaks and control or non-ASCII bytes are out, so the token cannot break up a
    // header line.
    const bool token =
        !read.token.empty() && read.token.size() <= MaxTokenBytes &&
        std::all_of(read.token.begin(), read.token.end(), [](char c) { return c > 0x20 && c < 0x7f; });
    // The ban on a leading dot keeps out "." and ".." as file names.
    const bool user = !read.userId.empty() && read.userId.size() <= 64 && read.userId.front() != '.' &&
                      std::all_of(read.userId.begin(), read.userId.end(), [](unsigned char c) {
                          return std::isalnum(c) || c == '_' || c == '-' || c == '.';
                      });
    if (!token || !user) return std::nullopt;
    return read;
}

}  // namespace

std::optional<AccessToken> ReadTokenAnswer(std::string_view body) {
    const nlohmann::json answer = JsonInput::Parse(body);
    if (!answer.is_object()) return std::nullopt;
    std::string type = Member(answer, "token_type");
    // "Bearer" and "bearer" count alike.
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    if (type != "bearer") return std::nullopt;
    return Checked({Member(answer, "access_token"), Member(answer, "user_id")});
}

std::string StoredTokenText(const AccessToken& token) {
    return nlohmann::json{{"access_token", token.token}, {"user_id", token.userId}}.dump();
}

std::optional<AccessToken> ReadStoredToken(std::string_view text) {
    const nlohmann::json stored = JsonInput::Parse(text);
    if (!stored.is_object()) return std::nullopt;
    return Checked({Member(stored, "access_token"), Member(stored, "user_id")});
}

}  // namespace engine
