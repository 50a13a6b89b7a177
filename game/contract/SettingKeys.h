#pragma once
// The names of the game's settings, as the shipped settings file, a file named on the
// command line and the environment spell them.

namespace SettingKeys {

// ---- Game server and daily check-in
inline constexpr const char* DevelopmentBaseUrl = "DevelopmentBaseUrl";
inline constexpr const char* ReleaseBaseUrl = "ReleaseBaseUrl";
inline constexpr const char* DevelopmentMode = "DevelopmentMode";
inline constexpr const char* ServerPort = "ServerPort";
inline constexpr const char* DailyBaseUrl = "DailyBaseUrl";

// ---- Ad units
inline constexpr const char* AdAppId = "AdAppId";
inline constexpr const char* AdBannerIdHi = "AdBannerIdHi";
inline constexpr const char* AdBannerIdMid = "AdBannerIdMid";
inline constexpr const char* AdBannerIdLow = "AdBannerIdLow";
inline constexpr const char* AdInterIdHi = "AdInterIdHi";
inline constexpr const char* AdInterIdMid = "AdInterIdMid";
inline constexpr const char* AdInterIdLow = "AdInterIdLow";
inline constexpr const char* AdRewardIdHi = "AdRewardIdHi";
inline constexpr const char* AdRewardIdMid = "AdRewardIdMid";
inline constexpr const char* AdRewardIdLow = "AdRewardIdLow";
inline constexpr const char* AdTestDeviceId = "AdTestDeviceId";

// ---- Analytics and documents
inline constexpr const char* AnalyticsKey = "AnalyticsKey";
inline constexpr const char* AnalyticsChannel = "AnalyticsChannel";
inline constexpr const char* DocumentsHost = "DocumentsHost";

// ---- Stores, promotion and pictures
inline constexpr const char* GamePackageId = "GamePackageId";
inline constexpr const char* SisterGamePackageId = "SisterGamePackageId";
inline constexpr const char* AppStoreHost = "AppStoreHost";
inline constexpr const char* PromotionBaseUrl = "PromotionBaseUrl";
inline constexpr const char* PromotionCatalogueUrl = "PromotionCatalogueUrl";
inline constexpr const char* ThumbnailHost = "ThumbnailHost";
inline constexpr const char* MusicPackInfoUrl = "MusicPackInfoUrl";

// ---- The desktop program
inline constexpr const char* Offline = "Offline";

}  // namespace SettingKeys
