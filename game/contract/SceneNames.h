#pragma once
// The names scenes are registered and loaded by. Compare them through std::string_view or
// std::string, never pointer to pointer.

namespace SceneNames {

inline constexpr const char* Loading = "LoadingScene";  // the opening scene of a normal launch
inline constexpr const char* Start = "StartScene";
inline constexpr const char* Main = "MainScene";
inline constexpr const char* Game = "GameScene";
inline constexpr const char* Result = "ResultScene";

}  // namespace SceneNames
