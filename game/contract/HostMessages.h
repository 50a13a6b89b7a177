#pragma once
// What the game and the native host say to each other about the video player: the
// methods the game calls on the host, and the objects and methods the host's reports are
// sent to by name.

namespace HostMessages {

// ---- Calls on the host
inline constexpr const char* LoadVideo = "loadVideo";  // with the video's identifier
inline constexpr const char* PlayVideo = "playVideo";
inline constexpr const char* SeekToPlay = "seekToPlay";  // with the position in seconds

// ---- The host's "ready" reports: the receiving object, then its method
inline constexpr const char* StartScreen = "StartScreen";
inline constexpr const char* PlayerLoadStatus = "setIsPlayerLoadStatus";
inline constexpr const char* VideoManager = "YoutubeManager";
inline constexpr const char* VideoReady = "ReadyCallBack";

}  // namespace HostMessages
