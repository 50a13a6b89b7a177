#pragma once
// After the social sign-in, the signed-in name becomes the player's name on the game server
// (rankings show it): the profile is read back first and sent again with only the name
// changed, so nothing else the server keeps is overwritten by the device's values.

#include <functional>
#include <string>

class SignedInName {
public:
    SignedInName() = delete;

    // done(true) once the server took the name; done(false) without a server account, when
    // the server refused, or without a reply (logged).
    static void Publish(const std::string& name, std::function<void(bool)> done = {});
};
