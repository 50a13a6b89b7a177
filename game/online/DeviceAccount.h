#pragma once
// The device's own server account: made on first use from the device id and a random
// name; its id is read from the raw reply and kept for good under "Daily_userid".

#include <functional>
#include <string>
#include <string_view>

class DeviceAccount {
public:
    DeviceAccount() = delete;

    // The id of an account reply: after `data":{`, up to `"user_name"`, past the first colon
    // (up to a further one), without quotes and commas. Empty without a "data" object.
    static std::string UserIdFromReply(std::string_view reply);
    // Runs next at once when "Daily_userid" is set; else requests the account, stores its id
    // (and, when setUserID, the stored id as the player record's userID), then runs next.
    // A failed request runs nothing.
    static void Ensure(bool setUserID, std::function<void()> next);
    // Drops the stored account (id, write token, the record's userID) after the server said it
    // knows it no more, as after its database was reset or the game moved to another server.
    static void Forget();
};
