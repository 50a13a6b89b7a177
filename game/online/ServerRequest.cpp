/*
 * Turns typed calls into requests that all pass through Send. Writes go there by PushData; reads
 * go by PullData and Pull, except Login, which enters at Pull to supply its own log address. Send
 * unwraps the reply in two stages, the envelope and then its head, and the lambda given by
 * PushData or Pull judges success by the head's message. No state is kept between calls: what a
 * reply needs travels in the captures, so requests may overlap.
 */
#include "game/online/ServerRequest.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "game/contract/ServerRoutes.h"
#include "game/online/GameServerHttp.h"
#include "game/online/JsonText.h"
#include "game/online/ServerMsg.h"
#include "game/online/ServerToken.h"
#include "game/online/ServerUrl.h"
#include "game/online/Server_Head_msg.h"

namespace ServerManager {

namespace {

using Decoded = std::function<void(const Server_Head_msg& head, const ServerMsg& envelope)>;

// A reply body as a log line shows it: tokens masked, cut to a bounded length.
constexpr std::size_t LoggedBodyLimit = 4096;
// Masks before cutting, since a cut through a token could leave a piece that the masking no longer
// recognises.
std::string ForLog(std::string_view body) {
    return engine::JsonInput::CutText(ServerToken::Masked(body), LoggedBodyLimit);
}

// Sends the request; a reply that decodes as an envelope goes to decoded, anything else is
// logged. The server's refusals come with an error status and an envelope: they decode.
// With logReply every reply body is logged as it arrives; noReply (when set) runs for
// anything that does not decode.
void Send(engine::HttpRequest request, std::string logUrl, bool logReply, Decoded decoded,
          ServerRequest::NoReply noReply = {}) {
    // logUrl is copied into the capture, not moved, because the same call also passes it as an
    // argument and the order of evaluation is not fixed.
    GameServerHttp::Send(std::move(request), logUrl,
                         [logUrl, logReply, decoded = std::move(decoded),
                          noReply = std::move(noReply)](const engine::HttpResponse& response) {
                             // Without a reply there is no body to log or parse, so this case ends
                             // before both.
                             if (response.outcome == engine::HttpResponse::Outcome::TransportError) {
                                 engine::LogError("请求失败：" + logUrl + " " + response.error);
                                 if (noReply) noReply();
                                 return;
                             }
                             if (logReply) engine::Log("收到回复：" + ForLog(response.body));
                             const auto envelope = ServerMsg::Parse(response.body);
                             // The head is itself JSON text inside the envelope and is parsed only
                             // when the envelope was. A body that is no JSON object and a head
                             // that does not parse end in the same branch below.
                             const auto head =
                                 envelope ? Server_Head_msg::Parse(envelope->head) : std::nullopt;
                             if (!head) {
                                 engine::LogError("回复无法解析：" + logUrl + " " + ForLog(response.body));
                                 if (noReply) noReply();
                                 return;
                             }
                             // Called without a test for empty, so callers of Send must pass a
                             // real function. Refusals arrive here as well, since the HTTP status
                             // is not looked at.
                             decoded(*head, *envelope);
                         });
}

// Form values are text; a negative number keeps its sign, so -3 is sent as "-3".
std::string Decimal(int value) {
    return std::to_string(value);
}

}  // namespace

std::optional<ServerRequest::Server_data> ServerRequest::Server_data::Parse(std::string_view json) {
    const auto object = engine::JsonInput::Parse(json);
    if (!object.is_object()) return std::nullopt;
    const auto text = [&](const char* member) { return JsonText::Member(object, member); };
    // Values are matched to members by position. As all of them are strings, a swapped pair would
    // still compile, so the order here must follow the declaration of Server_data exactly.
    return Server_data{text("rank"),        text("user_id"),    text("user_name"), text("avatar"),
                       text("summary"),     text("country"),    text("coin"),      text("diamond"),
                       text("star"),        text("crown"),      text("speed"),     text("point"),
                       text("is_vip"),      text("level"),      text("room_id"),   text("physicalpower"),
                       text("unlockmusic"), text("unlockball"), text("user_data")};
}

// Reply bodies are not logged on this path unless they fail to decode. It passes no NoReply, so a
// lost connection leaves the callback unrun; a caller must not wait on it alone.
void ServerRequest::PushData(std::string url, Form form, PushCallback callback) {
    // Copied before url is moved into the request.
    std::string logUrl = url;
    Send({.method = engine::HttpRequest::Method::Post, .url = std::move(url), .form = std::move(form)},
         std::move(logUrl), false,
         [callback = std::move(callback)](const Server_Head_msg& head, const ServerMsg&) {
             const bool success = head.msg == ServerFields::Success;
             // A refusal is logged as code and message joined by a colon, and the callback still
             // runs, with false.
             if (!success) engine::LogError(engine::JsonInput::CutText(head.code + ":" + head.msg));
             if (callback) callback(success);
         });
}

// For addresses that may be logged as they are; one that carries a secret has to go through Pull.
void ServerRequest::PullData(std::string url, PullCallback callback, NoReply noReply) {
    std::string logUrl = url;
    Pull(std::move(url), std::move(logUrl), std::move(callback), std::move(noReply));
}

// Only logUrl is written to the log here and handed to Send for its messages; url goes into the
// request alone.
void ServerRequest::Pull(std::string url, std::string logUrl, PullCallback callback, NoReply noReply) {
    engine::Log("准备发送请求" + logUrl);
    Send(
        {.method = engine::HttpRequest::Method::Get, .url = std::move(url)}, std::move(logUrl), true,
        [callback = std::move(callback)](const Server_Head_msg& head, const ServerMsg& envelope) {
            // The reply has been decoded and logged by now, so a missing callback only drops the
            // result.
            if (!callback) return;
            // One callback serves both outcomes, and the flag tells what the text is: the data as
            // JSON after a success, otherwise the head's plain message. Check the flag before
            // parsing.
            if (head.msg == ServerFields::Success) {
                callback(true, envelope.data);
            } else {
                callback(false, head.msg);
            }
        },
        std::move(noReply));
}

// The views are copied into owned strings because the form outlives this call.
void ServerRequest::Set_SongScore(std::string_view user_id, std::string_view sond_id, int action,
                                  std::string_view point, PushCallback callback, std::string_view replay) {
    Form fields{{ServerFields::UserId, std::string(user_id)},
                {ServerFields::SongId, std::string(sond_id)},
                {ServerFields::Action, Decimal(action)},
                {ServerFields::Point, std::string(point)}};
    // The field is left out entirely when there is no replay, so the form then has four fields,
    // not five.
    if (!replay.empty()) fields.emplace_back(ServerFields::Replay, std::string(replay));
    PushData(ServerUrl::Url_SongRecord(), std::move(fields), std::move(callback));
}

// The numbers are passed as text and go into the address unchecked here. This ranking hands
// noReply on, which lets a waiting panel end its wait.
void ServerRequest::Get_OneSondRanking(std::string_view user_id, std::string_view song_id,
                                       std::string_view skip, std::string_view limit, PullCallback callback,
                                       NoReply noReply) {
    PullData(ServerUrl::Url_OneSongRank(user_id, song_id, skip, limit), std::move(callback),
             std::move(noReply));
}

// This and the next two rankings differ only in their address. They take no NoReply, so their
// callback stays silent when no reply can be decoded.
void ServerRequest::GetRanking(std::string_view user_id, std::string_view skip, std::string_view limit,
                               std::string_view is_fan, PullCallback callback) {
    PullData(ServerUrl::Url_Ranking_award(user_id, skip, limit, is_fan), std::move(callback));
}

void ServerRequest::GetSpeedRanking(std::string_view user_id, std::string_view skip, std::string_view limit,
                                    std::string_view is_fan, PullCallback callback) {
    PullData(ServerUrl::Url_Ranking_speed(user_id, skip, limit, is_fan), std::move(callback));
}

void ServerRequest::Get_CountScoreRanking(std::string_view user_id, std::string_view skip,
                                          std::string_view limit, std::string_view is_fan,
                                          PullCallback callback) {
    PullData(ServerUrl::Url_CountScoreRank(user_id, skip, limit, is_fan), std::move(callback));
}

// The callback learns only whether it worked; the data of the reply, account details included, is
// not passed on by PushData.
void ServerRequest::QuickLogin(std::string_view IMEI, std::string_view user_name, PushCallback callback) {
    PushData(ServerUrl::Url_QuickLogin(),
             {{ServerFields::Imei, std::string(IMEI)}, {ServerFields::UserName, std::string(user_name)}},
             std::move(callback));
}

void ServerRequest::ThridLogin(std::string_view OpenID, std::string_view user_name, PushCallback callback) {
    PushData(ServerUrl::Url_Login_Third(),
             {{ServerFields::OpenId, std::string(OpenID)}, {ServerFields::UserName, std::string(user_name)}},
             std::move(callback));
}

// The password travels in the form, which this file does not log, so the plain PushData path will
// do.
void ServerRequest::Register(std::string_view account, std::string_view password, std::string_view user_name,
                             std::string_view avatar, PushCallback callback) {
    PushData(ServerUrl::Url_Register(),
             {{ServerFields::Account, std::string(account)},
              {ServerFields::Password, std::string(password)},
              {ServerFields::UserName, std::string(user_name)},
              {ServerFields::Avatar, std::string(avatar)}},
             std::move(callback));
}

// The password is part of the address here, unlike in Register. That is why a second address,
// built without it, is given for the log.
void ServerRequest::Login(std::string_view account, std::string_view password, PullCallback callback) {
    Pull(ServerUrl::Url_Login(account, password), ServerUrl::Url_Login_ForLog(account), std::move(callback));
}

// Eight integers stand side by side, so two swapped arguments compile without a warning. Note also
// that unlockball comes before unlockmusic, the reverse of their order in Server_data.
void ServerRequest::UpdateUserInfo(std::string_view user_id, std::string_view user_name,
                                   std::string_view avatar, int coin, int crown, int star, int speed,
                                   int is_vip, int level, int diamond, int physicalpower,
                                   std::string_view unlockball, std::string_view unlockmusic,
                                   std::string_view user_data, PushCallback callback) {
    // Every field is sent on each call, including unchanged ones, so the caller must supply
    // current values for all of them.
    PushData(ServerUrl::Url_UserInfoUpdate(),
             {{ServerFields::UserId, std::string(user_id)},
              {ServerFields::UserName, std::string(user_name)},
              {ServerFields::Avatar, std::string(avatar)},
              {ServerFields::Coin, Decimal(coin)},
              {ServerFields::Crown, Decimal(crown)},
              {ServerFields::Star, Decimal(star)},
              {ServerFields::Speed, Decimal(speed)},
              {ServerFields::IsVip, Decimal(is_vip)},
              {ServerFields::Level, Decimal(level)},
              {ServerFields::Diamond, Decimal(diamond)},
              {ServerFields::PhysicalPower, Decimal(physicalpower)},
              {ServerFields::UnlockBall, std::string(unlockball)},
              {ServerFields::UnlockMusic, std::string(unlockmusic)},
              {ServerFields::UserData, std::string(user_data)}},
             std::move(callback));
}

// user_id is the one who asks and aim_user_id the one asked about. Pass a noReply when something
// on screen waits for the answer.
void ServerRequest::GetUserInfo(std::string_view user_id, std::string_view aim_user_id, PullCallback callback,
                                NoReply noReply) {
    PullData(ServerUrl::Url_GetUserInfo(user_id, aim_user_id), std::move(callback), std::move(noReply));
}

// Yields the data as JSON text through the callback, whereas ServerMgr leaves its replies whole in
// a shared slot.
void ServerRequest::GetDailyList(std::string_view user_id, PullCallback callback) {
    PullData(ServerUrl::Url_DayDailyList(user_id), std::move(callback));
}

void ServerRequest::GetDailyInfo(std::string_view user_id, std::string_view reward_id,
                                 PullCallback callback) {
    PullData(ServerUrl::Url_Url_DayDailyInfo(user_id, reward_id), std::move(callback));
}

// Both numbers are sent as given, with no range check. The callback reports only success, so
// reading values back takes Get_Start_Level.
void ServerRequest::Set_Start_Level(std::string_view user_id, int get_start, int get_level,
                                    PushCallback callback) {
    PushData(ServerUrl::Url_Update_start_level(),
             {{ServerFields::UserId, std::string(user_id)},
              {ServerFields::GetStart, Decimal(get_start)},
              {ServerFields::GetLevel, Decimal(get_level)}},
             std::move(callback));
}

// The values come as JSON text that the callback has to parse itself.
void ServerRequest::Get_Start_Level(std::string_view user_id, PullCallback callback) {
    PullData(ServerUrl::Url_Get_Start_Level(user_id), std::move(callback));
}

}  // namespace ServerManager
