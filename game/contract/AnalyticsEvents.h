#pragma once
// The analytics events the game sends, the values some of them carry and the page it
// times. The reports are built on these texts: they never change.

namespace AnalyticsEvents {

// ---- Start screen
inline constexpr const char* OpenGame = "OpenGame";
inline constexpr const char* OpenGameMp3 = "OpenGame_MP3";
inline constexpr const char* StartGame = "StartGame";
inline constexpr const char* StartGameMp3 = "StartGame_MP3";
inline constexpr const char* Accept = "Accept";
inline constexpr const char* AcceptMp3 = "Accept_MP3";
inline constexpr const char* NoAccept = "NoAccept";
// The host's video player reported ready.
inline constexpr const char* VideoPlugin = "VideoPlugin";

// ---- Plays; the value is the song's identifier
inline constexpr const char* ClickPlay = "ClickPlay";
inline constexpr const char* StartLevel = "StartLevel";
inline constexpr const char* FailLevel = "FailLevel";
inline constexpr const char* FinishLevel = "FinishLevel";

// ---- A rewarded video watched to the end; the value says what it paid for
inline constexpr const char* ShowVideo = "showVideo";
inline constexpr const char* VideoForHomeCoins = "home_get_coins";
inline constexpr const char* VideoForUnlock = "unlock";
inline constexpr const char* VideoForEnergy = "get_energy";
inline constexpr const char* VideoForResultCoins = "finish_get_coins";
inline constexpr const char* VideoForDailyCheck = "daily_video";
inline constexpr const char* VideoForLife = "get_hp";
inline constexpr const char* VideoForRevive = "reborn";

// ---- The page timed from the start screen on
inline constexpr const char* OnlineTimePage = "PlayerOnlineTime";

}  // namespace AnalyticsEvents
