#include "server/Reply.h"

#include <nlohmann/json.hpp>

namespace server {

namespace {

Reply Envelope(int code, std::string_view message, std::string_view data, std::string_view result) {
    Reply reply{code, {}};
    std::string& out = reply.body;
    out.reserve(data.size() + result.size() + 64);
    out += "{\"head\":{\"code\":";
    out += std::to_string(code);
    out += ",\"msg\":";
    out += nlohmann::json(message).dump();
    out += "},\"data\":";
    out += data;
    out += ",\"result\":";
    out += result;
    out += '}';
    return reply;
}

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            static const char digits[] = "0123456789abcdef";
            out += "\\u00";
            out += digits[byte >> 4];
            out += digits[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendMember(std::string& out, const char* name, std::string_view text) {
    out += '"';
    out += name;
    out += "\":";
    AppendString(out, text);
}

void AppendMember(std::string& out, const char* name, int64_t number) {
    AppendMember(out, name, std::to_string(number));
}

}  // namespace

Reply Success(const nlohmann::ordered_json& data) {
    return Success(data, nullptr);
}

Reply Success(const nlohmann::ordered_json& data, const nlohmann::ordered_json& result) {
    return Envelope(200, "success", data.dump(), result.dump());
}

Reply SuccessText(std::string_view data) {
    return Envelope(200, "success", data, "null");
}

Reply Failure(int code, std::string_view message) {
    return Envelope(code, message, "null", "null");
}

void AppendUserRow(std::string& out, int64_t rank, const UserProfile& user, int64_t point) {
    out += '{';
    AppendMember(out, "rank", rank);
    out += ',';
    AppendMember(out, "user_id", user.userId);
    out += ',';
    AppendMember(out, "user_name", user.userName);
    out += ',';
    AppendMember(out, "avatar", user.avatar);
    out += ',';
    AppendMember(out, "summary", "");
    out += ',';
    AppendMember(out, "country", "");
    out += ',';
    AppendMember(out, "coin", user.coin);
    out += ',';
    AppendMember(out, "diamond", user.diamond);
    out += ',';
    AppendMember(out, "star", user.star);
    out += ',';
    AppendMember(out, "crown", user.crown);
    out += ',';
    AppendMember(out, "speed", user.speed);
    out += ',';
    AppendMember(out, "point", point);
    out += ',';
    AppendMember(out, "is_vip", user.isVip);
    out += ',';
    AppendMember(out, "level", user.level);
    out += ',';
    AppendMember(out, "room_id", "");
    out += ',';
    AppendMember(out, "physicalpower", user.physicalPower);
    out += ',';
    AppendMember(out, "unlockmusic", user.unlockMusic);
    out += ',';
    AppendMember(out, "unlockball", user.unlockBall);
    out += ',';
    AppendMember(out, "user_data", user.userData);
    out += '}';
}

}  // namespace server
