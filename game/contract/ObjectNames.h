#pragma once
// The names of scene objects that are still found by name: the canvas a dialog opens on,
// and the layers a button opens by its name. Objects a component's own builder made are
// handed to it instead and need no name here.

namespace ObjectNames {

inline constexpr const char* Canvas = "Canvas";

// ---- The main scene's layers, opened with ClickShowLayerButton
inline constexpr const char* EnergyMask = "EnergyMask";
inline constexpr const char* SettingMask = "SettingMask";
inline constexpr const char* RankingMask = "RankingMask";

}  // namespace ObjectNames
