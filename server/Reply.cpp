/*
 * Builds reply bodies by joining text in a fixed order. The Success and Failure forms all go
 * through Envelope, and ToHttp then wraps the result for sending. Ranking rows are appended
 * straight to a string that the caller later hands to SuccessText, so no JSON tree is built for
 * them.
 */
#include "server/Reply.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace server {

namespace {

// data and result are pasted in as they are and must already be valid JSON text; only the message
// is quoted and escaped here.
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

// The name is written without escaping, so it must hold no quote, backslash or control byte.
void AppendMember(std::string& out, const char* name, std::string_view text) {
    out += '"';
    out += name;
    out += "\":";
    AppendString(out, text);
}

}  // namespace

Reply Success(const nlohmann::ordered_json& data) {
    // nullptr becomes a JSON null, which dumps as the "null" that SuccessText writes by hand.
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

HttpReply ToHttp(Reply reply) {
    return HttpReply{reply.status, JsonType, std::move(reply.body), {}};
}

void AppendUserRow(std::string& out, int64_t rank, const UserProfile& user, int64_t point) {
    // Every member is text, in the row's fixed order: the client splits rows as raw text.
    const auto n = [](int64_t value) { return std::to_string(value); };
    // Numbers are turned into text here too, so a rank of 3 goes out as "3" in quotes.
    const std::pair<const char*, std::string> members[] = {
        {"rank", n(rank)},
        {"user_id", n(user.userId)},
        {"user_name", user.userName},
        {"avatar", user.avatar},
        {"summary", ""},
        {"country", ""},
        {"coin", n(user.coin)},
        {"diamond", n(user.diamond)},
        {"star", n(user.star)},
        {"crown", n(user.crown)},
        {"speed", n(user.speed)},
        {"point", n(point)},
        {"is_vip", n(user.isVip)},
        {"level", n(user.level)},
        {"room_id", ""},
        {"physicalpower", n(user.physicalPower)},
        {"unlockmusic", user.unlockMusic},
        {"unlockball", user.unlockBall},
        {"user_data", user.userData},
    };
    out += '{';
    bool first = true;
    for (const auto& [name, text] : members) {
        if (!first) out += ',';
        first = false;
        AppendMember(out, name, text);
    }
    out += '}';
}

}  // namespace server
