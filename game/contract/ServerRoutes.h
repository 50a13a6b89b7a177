#pragma once
// The game server's interface as the client uses it: the paths of its routes and the
// names of the fields sent to them, in the query or in the form. The server answers on
// exactly these texts.

namespace ServerRoutes {

// ---- Paths, after the base URL and port (Third has no port)
inline constexpr const char* SignRecord = "/sign/record";
inline constexpr const char* SignGetRecord = "/sign/get_record";
inline constexpr const char* SignRewardList = "/sign/rewardlist";
inline constexpr const char* SignGetReward = "/sign/getreward";
inline constexpr const char* SongRecord = "/song/record";
inline constexpr const char* SongRecordAll = "/song/record/all";
inline constexpr const char* SongReplay = "/song/replay";  // the replay kept with a ranked score
inline constexpr const char* Third = "/third";
inline constexpr const char* User = "/user";  // the quick login; "/user/{account}/{password}" logs in
inline constexpr const char* UserV2 = "/v2/user";
inline constexpr const char* UserRegister = "/user/register";
inline constexpr const char* UserUpdate = "/userupdate";
inline constexpr const char* UserMsg = "/user/msg";
inline constexpr const char* RankAward = "/rank/award";
inline constexpr const char* RankSpeed = "/rank/speed";
inline constexpr const char* Fans = "/fans";

}  // namespace ServerRoutes

namespace ServerFields {

inline constexpr const char* UserId = "user_id";
inline constexpr const char* AimUserId = "aim_user_id";
inline constexpr const char* SongId = "song_id";
inline constexpr const char* RewardId = "reward_id";
inline constexpr const char* Skip = "skip";
inline constexpr const char* Limit = "limit";
inline constexpr const char* IsFan = "is_fan";
inline constexpr const char* Action = "action";
inline constexpr const char* Point = "point";
inline constexpr const char* Replay = "replay";  // base64url of the score's replay file
inline constexpr const char* Imei = "imei";
inline constexpr const char* OpenId = "openid";
inline constexpr const char* Account = "account";
inline constexpr const char* Password = "password";
inline constexpr const char* UserName = "user_name";
inline constexpr const char* Avatar = "avatar";
inline constexpr const char* Coin = "coin";
inline constexpr const char* Crown = "crown";
inline constexpr const char* Star = "star";
inline constexpr const char* Speed = "speed";
inline constexpr const char* IsVip = "is_vip";
inline constexpr const char* Level = "level";
inline constexpr const char* Diamond = "diamond";
inline constexpr const char* PhysicalPower = "physicalpower";
inline constexpr const char* UnlockBall = "unlockball";
inline constexpr const char* UnlockMusic = "unlockmusic";
inline constexpr const char* UserData = "user_data";
inline constexpr const char* GetStart = "get_start";
inline constexpr const char* GetLevel = "get_level";

// The head's msg of an accepted request.
inline constexpr const char* Success = "success";

}  // namespace ServerFields
