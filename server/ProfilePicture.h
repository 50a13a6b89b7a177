#pragma once
// The profile picture the server draws for each user: a mirrored five-by-five pattern in a
// colour of its own, both taken from a digest of the user's id and name.

#include <cstdint>
#include <string>

namespace server {

inline constexpr int ProfilePictureSize = 128;  // pixels a side

// The PNG of the user's picture.
std::string DrawProfilePicture(int64_t userId, const std::string& userName);
// Eight hex digits that change when the picture does: the picture's address carries them.
std::string ProfilePictureVersion(int64_t userId, const std::string& userName);

}  // namespace server
