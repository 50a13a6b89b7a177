#pragma once
// The player's record at the social account: kept by FBManager, restored across runs.

#include <string>

namespace TavrentTools {

struct FBUserInfo {
    std::string userId;     // "id" of the graph answer
    std::string name;       // "name"
    std::string avatarUrl;  // "picture" -> "data" -> "url"
    std::string
        avatarPatch;  // the picture's file; the avatar folder until the first fetch of a run signed out
};

}  // namespace TavrentTools
