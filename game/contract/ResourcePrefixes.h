#pragma once
// The folders of the shipped resources and the persistent data that the game reads by a
// prefix and a name.

namespace ResourcePrefixes {

// ---- Resources
inline constexpr const char* Audio = "Audio/";          // sound effects
inline constexpr const char* Music = "music/";          // songs, by their music file's name
inline constexpr const char* SongCover = "SongCover/";  // song covers, by the song's cover name
inline constexpr const char* Ui = "UI/";                // the interface's pictures
inline constexpr const char* PackList = "interface";    // the music packs' list, one resource

// ---- The persistent data folder
inline constexpr const char* Promotion = "Promotion/";  // downloaded promotion pictures, per game
inline constexpr const char* Avatar = "avatar";         // the social account's picture

}  // namespace ResourcePrefixes
