#include "server/Reply.h"

#include <nlohmann/json.hpp>

namespace server {

namespace {

std::string Envelope(int code, std::string_view message, const nlohmann::ordered_json& data,
                     const nlohmann::ordered_json& result) {
    nlohmann::ordered_json envelope;
    envelope["head"]["code"] = code;
    envelope["head"]["msg"] = message;
    envelope["data"] = data;
    envelope["result"] = result;
    return envelope.dump();
}

}  // namespace

Reply Success(const nlohmann::ordered_json& data) {
    return Success(data, nullptr);
}

Reply Success(const nlohmann::ordered_json& data, const nlohmann::ordered_json& result) {
    return Reply{200, Envelope(200, "success", data, result)};
}

Reply Failure(int code, std::string_view message) {
    return Reply{code, Envelope(code, message, nullptr, nullptr)};
}

nlohmann::ordered_json UserRow(int64_t rank, const UserProfile& user, int64_t point) {
    nlohmann::ordered_json row;
    row["rank"] = std::to_string(rank);
    row["user_id"] = std::to_string(user.userId);
    row["user_name"] = user.userName;
    row["avatar"] = user.avatar;
    row["summary"] = "";
    row["country"] = "";
    row["coin"] = std::to_string(user.coin);
    row["diamond"] = std::to_string(user.diamond);
    row["star"] = std::to_string(user.star);
    row["crown"] = std::to_string(user.crown);
    row["speed"] = std::to_string(user.speed);
    row["point"] = std::to_string(point);
    row["is_vip"] = std::to_string(user.isVip);
    row["level"] = std::to_string(user.level);
    row["room_id"] = "";
    row["physicalpower"] = std::to_string(user.physicalPower);
    row["unlockmusic"] = user.unlockMusic;
    row["unlockball"] = user.unlockBall;
    row["user_data"] = user.userData;
    return row;
}

}  // namespace server
