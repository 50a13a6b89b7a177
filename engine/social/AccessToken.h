#pragma once
// The access token of a sign-in: read from the provider's token answer and from the file the
// SDK keeps it in. Both are outside input: the token goes into a request header and the user
// id into the game's files, so only plain texts are taken.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct AccessToken {
    std::string token;   // visible ASCII, at most MaxTokenBytes
    std::string userId;  // letters, digits, "_", "-", ".", at most 64, not starting with "."
};

inline constexpr std::size_t MaxTokenBytes = 4096;

// The bearer token and user id of a token endpoint's JSON answer; nullopt for anything else.
std::optional<AccessToken> ReadTokenAnswer(std::string_view body);
// The kept token's text, and back.
std::string StoredTokenText(const AccessToken& token);
std::optional<AccessToken> ReadStoredToken(std::string_view text);

}  // namespace engine
