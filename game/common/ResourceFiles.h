#pragma once
// Resources shipped with the game, read by name ("music/x", "SongCover/x", "Audio/tap",
// "interface").

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class AudioClip;
class DataFolders;
class Texture;
}  // namespace engine

class ResourceFiles {
public:
    ResourceFiles() = delete;

    // The folders of this run; set once by the app (tests point it at their fixtures).
    static void UseFolders(const engine::DataFolders* folders);
    // A sound (.ogg or .wav) through the engine's audio; null, and logged, when missing.
    static std::shared_ptr<const engine::AudioClip> Sound(std::string_view name);
    // A picture (.png or .jpg), decoded when first used; null, and logged, when missing.
    static std::shared_ptr<engine::Texture> Picture(std::string_view name);
    // A text (.json or .txt) as it is; none, and logged, when missing or unreadable.
    static std::optional<std::string> Text(std::string_view name);
};
