#pragma once
// The names of scene objects that are still found by name: the canvas a dialog opens on,
// the layers a button opens by its name, and the parts that components look up in objects
// they did not build. Objects a component's own builder made are handed to it instead and
// need no name here.

namespace ObjectNames {

inline constexpr const char* Canvas = "Canvas";

// ---- The main scene's layers, opened with ClickShowLayerButton
inline constexpr const char* EnergyMask = "EnergyMask";
inline constexpr const char* SettingMask = "SettingMask";
inline constexpr const char* RankingMask = "RankingMask";
// The check-in layer, a child of MainSceneUIMgr's own object.
inline constexpr const char* DailyCheckMask = "DailyCheckMask";

// ---- The result screen's ranking strip
inline constexpr const char* PlayerRank = "text_player_rank";  // the player's rank, set by the data
inline constexpr const char* FirstGlow = "img_first_bg";       // a strip cell's glow for the first rank
inline constexpr const char* PlayerIcon = "img_player_icon";   // a strip cell's avatar

// ---- A promotion cell and the banner around it
inline constexpr const char* PromoGif = "mask/Gif";
inline constexpr const char* PromoIcon = "mask/Image";
inline constexpr const char* BannerTitle = "title";
inline constexpr const char* BannerInfo = "Info";
inline constexpr const char* BannerTouch = "touchArea";

}  // namespace ObjectNames
