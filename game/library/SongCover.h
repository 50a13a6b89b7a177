#pragma once
// The cover a song cell shows: the file "img" + the song identifier without its last
// character + ".png" in the persistent data folder (the difficulties of a song share it),
// downloaded from the catalogue's cover URL when missing; a song without either shows the
// cover shipped with the game, else the default cover.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Component;
class Image;
class Texture;
}  // namespace engine

class SongCover {
public:
    SongCover() = delete;

    // "img" + the identifier without its last character.
    static std::string FileStem(std::string_view songID);
    static std::filesystem::path FilePath(std::string_view songID);

    // Shows the cover of catalogue song `index` in `cover`. A download runs as a routine
    // of `owner`; its picture is shown only while stillShowing() holds, so a recycled cell
    // never gets another song's cover.
    static void Show(engine::Component& owner, engine::Image& cover, int index,
                     const std::shared_ptr<engine::Texture>& defaultCover,
                     std::function<bool()> stillShowing);
};
