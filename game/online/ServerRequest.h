#pragma once
// The game server's operations: a GET or a form POST whose reply envelope is decoded into
// a success flag ("msg" is "success") and, for reads, the "data" member as JSON text.
// Callbacks run on the main thread; a reply that is no envelope, or a transfer that got no
// reply at all, runs no callback and is logged as an error. A caller that must say so
// (a panel waiting on a load) hands a NoReply, run then instead.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/Http.h"

namespace ServerManager {

class ServerRequest {
public:
    using Form = engine::HttpRequest::Fields;
    using PushCallback = std::function<void(bool success)>;
    // On success the "data" member as JSON text, else the server's message.
    using PullCallback = std::function<void(bool success, std::string text)>;
    // The transfer got no reply, or one that is no envelope.
    using NoReply = std::function<void()>;

    // One user, or one line of a ranking; every member as text.
    struct Server_data {
        std::string rank;  // 1 = best; "0" for an own row without a record
        std::string user_id;
        std::string user_name;
        std::string avatar;  // address of a picture, or empty
        std::string summary;
        std::string country;
        std::string coin;
        std::string diamond;
        std::string star;
        std::string crown;
        std::string speed;
        std::string point;  // the score
        std::string is_vip;
        std::string level;
        std::string room_id;
        std::string physicalpower;
        std::string unlockmusic;
        std::string unlockball;
        std::string user_data;

        // One flat JSON object; absent members are empty. None when it is not an object.
        static std::optional<Server_data> Parse(std::string_view json);
    };

    // ---- Transport
    static void PushData(std::string url, Form form, PushCallback callback);
    static void PullData(std::string url, PullCallback callback, NoReply noReply = {});

    // ---- Scores and rankings
    // With the replay that earned the point (base64url of its file), when there is one.
    static void Set_SongScore(std::string_view user_id, std::string_view sond_id, int action,
                              std::string_view point, PushCallback callback, std::string_view replay = {});
    // Rows skip + 1 to skip + limit, then the requester's own row.
    static void Get_OneSondRanking(std::string_view user_id, std::string_view song_id, std::string_view skip,
                                   std::string_view limit, PullCallback callback, NoReply noReply = {});
    static void GetRanking(std::string_view user_id, std::string_view skip, std::string_view limit,
                           std::string_view is_fan, PullCallback callback);
    static void GetSpeedRanking(std::string_view user_id, std::string_view skip, std::string_view limit,
                                std::string_view is_fan, PullCallback callback);
    static void Get_CountScoreRanking(std::string_view user_id, std::string_view skip, std::string_view limit,
                                      std::string_view is_fan, PullCallback callback);

    // ---- Accounts
    void QuickLogin(std::string_view IMEI, std::string_view user_name, PushCallback callback);
    void ThridLogin(std::string_view OpenID, std::string_view user_name, PushCallback callback);
    void Register(std::string_view account, std::string_view password, std::string_view user_name,
                  std::string_view avatar, PushCallback callback);
    // The password never reaches the log.
    void Login(std::string_view account, std::string_view password, PullCallback callback);
    void UpdateUserInfo(std::string_view user_id, std::string_view user_name, std::string_view avatar,
                        int coin, int crown, int star, int speed, int is_vip, int level, int diamond,
                        int physicalpower, std::string_view unlockball, std::string_view unlockmusic,
                        std::string_view user_data, PushCallback callback);
    void GetUserInfo(std::string_view user_id, std::string_view aim_user_id, PullCallback callback,
                     NoReply noReply = {});

    // ---- Daily rewards and levels
    static void GetDailyList(std::string_view user_id, PullCallback callback);
    static void GetDailyInfo(std::string_view user_id, std::string_view reward_id, PullCallback callback);
    static void Set_Start_Level(std::string_view user_id, int get_start, int get_level,
                                PushCallback callback);
    static void Get_Start_Level(std::string_view user_id, PullCallback callback);

private:
    // PullData with the address written to the log in place of url.
    static void Pull(std::string url, std::string logUrl, PullCallback callback, NoReply noReply = {});
};

}  // namespace ServerManager
