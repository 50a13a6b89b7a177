#pragma once
// Hands the game's subsystems the folders and settings of this run, before any scene; the
// desktop's main and the browser's do the same.

namespace engine {
class DataFolders;
class Settings;
}  // namespace engine

void UseFoldersAndSettings(const engine::DataFolders& folders, const engine::Settings& settings);
