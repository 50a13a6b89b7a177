/*
 * Gives the daily requests an account id, asking the server for one only while none is stored.
 * Ensure reads the reply through UserIdFromReply, and Forget empties the store so that the next
 * Ensure requests again.
 */
#include "game/online/DeviceAccount.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "game/online/DailyUrl.h"
#include "game/online/ServerMgr.h"
#include "game/online/ServerToken.h"
#include "game/player/PlayerLocalData.h"

std::string DeviceAccount::UserIdFromReply(std::string_view reply) {
    constexpr std::string_view data = "data\":{";
    const size_t start = reply.find(data);
    if (start == std::string_view::npos) return {};
    std::string_view piece = reply.substr(start + data.size());
    // {"data":{"user_id":"42","user_name":"x"}} is cut to "user_id":"42", here, then to the part
    // behind the colon, and ends as 42 without quotes and comma.
    piece = piece.substr(0, piece.find("\"user_name\""));
    const size_t colon = piece.find(':');
    if (colon == std::string_view::npos) return {};
    piece = piece.substr(colon + 1);
    std::string id(piece.substr(0, piece.find(':')));
    std::erase_if(id, [](char c) { return c == '"' || c == ','; });
    return id;
}

void DeviceAccount::Forget() {
    engine::LogWarning("The game server does not know this device's account; a new one is made.");
    DailyUrl::ForgetDailyUser_id();
    ServerToken::Forget();
    PlayerLocalData::userID("");
}

void DeviceAccount::Ensure(bool setUserID, std::function<void()> next) {
    if (!DailyUrl::GetDailyUser_id().empty()) {
        if (next) next();
        return;
    }
    ServerMgr::Instance().DailyServer_QuickLogin([setUserID, next = std::move(next)] {
        const std::string id = UserIdFromReply(ServerMgr::Instance().Get_Server_Get_Data().value_or(""));
        engine::Log("user_id:" + id);
        if (id.empty()) {
            engine::LogError("The account reply holds no user id; nothing is stored.");
            // next does not run here, so no request goes out with an empty id.
            return;
        }
        DailyUrl::GetDailyUser_id(id);
        // Read back from the store, because the setter keeps an id that is already there.
        if (setUserID) PlayerLocalData::userID(DailyUrl::GetDailyUser_id());
        if (next) next();
    });
}
