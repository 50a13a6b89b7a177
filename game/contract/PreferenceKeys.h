#pragma once
// The keys of the entries kept in the preferences. Stored data is found by these texts:
// changing one loses what players have saved under it.

namespace PreferenceKeys {

// ---- The player's record (the key is the property's name)
inline constexpr const char* IsAccept = "IsAccept";
inline constexpr const char* UserId = "userID";
inline constexpr const char* IsFirstPlay = "isFirstPlay";
inline constexpr const char* PlayerCoin = "PlayerCoin";
inline constexpr const char* PlayerStar = "PlayerStar";
inline constexpr const char* PlayerEnergy = "PlayerEnergy";
inline constexpr const char* EnergyTimeCount = "energyTimeCount";
inline constexpr const char* PlayerShake = "PlayerShake";
inline constexpr const char* PlayerTiming = "PlayerTiming";
inline constexpr const char* VisualOffset = "VisualOffset";
inline constexpr const char* HitErrorBar = "HitErrorBar";
inline constexpr const char* IsPlayerRated = "isPlayerRated";
inline constexpr const char* ShowRateDay = "showRateDay";
// The settings layer's: scroll speed in tenths
inline constexpr const char* ScrollSpeed = "ScrollSpeed";
inline constexpr const char* LaneCover = "LaneCover";
inline constexpr const char* MusicRate = "MusicRate";  // in hundredths
inline constexpr const char* MusicVolume = "MusicVolume";
inline constexpr const char* EffectsVolume = "EffectsVolume";
inline constexpr const char* MusicOn = "MusicOn";
inline constexpr const char* EffectsOn = "EffectsOn";
inline constexpr const char* FullScreen = "FullScreen";
inline constexpr const char* WindowX = "WindowX";
inline constexpr const char* WindowY = "WindowY";
inline constexpr const char* WindowWidth = "WindowWidth";
inline constexpr const char* WindowHeight = "WindowHeight";
// + the place of the lanes' key table ("hold1" to "padFlick4"): the key's name
inline constexpr const char* LaneKeyPrefix = "LaneKey_";

// ---- Per song: prefix + the song's identifier
inline constexpr const char* FavoritePrefix = "PlayerFavorite";
inline constexpr const char* UnlockPrefix = "SongIsLock";
inline constexpr const char* StarPrefix = "SongStar";

// ---- The social account, kept by the toolkit
inline constexpr const char* FacebookIsLoggedIn = "TavrentTools_facebookIsLoggedIn";
inline constexpr const char* FacebookId = "TavrentTools_facebookID";
inline constexpr const char* FacebookName = "TavrentTools_facebookName";
inline constexpr const char* FacebookAvatarPath = "TavrentTools_facebookAvatarPath";
inline constexpr const char* FacebookAvatarUrl = "TavrentTools_facebookAvatarUrl";

// ---- The game server's account token and the daily check-in
inline constexpr const char* ServerToken = "ServerToken";
inline constexpr const char* DailyChecked = "Daily_Checked";
inline constexpr const char* DailyUserId = "Daily_userid";

}  // namespace PreferenceKeys
