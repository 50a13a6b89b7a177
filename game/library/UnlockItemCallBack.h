#pragma once
// A cell of the unlock announcement in "UnlockMask": song `idx` of ReadyUnlockList with its
// cover, name, artist and a play button. Showing the last entry clears the list: the
// announcement is shown once. Covers come from the picture cache: the cached "img" + the
// identifier without its last character, else a download of the catalogue's cover URL or
// the video's thumbnail on the "ThumbnailHost" setting.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/ui/ScrollCell.h"

namespace engine {
class Button;
class Image;
class Settings;
class Text;
class Texture;
}  // namespace engine

class MainSceneButtonController;

class UnlockItemCallBack : public engine::Component, public engine::ScrollCell {
public:
    std::shared_ptr<engine::Texture> defaultCover;  // for a song without any cover

    // ---- The cell's objects, from its template
    struct Parts {
        engine::Weak<engine::Image> cover;             // "btn_audition"
        engine::Weak<engine::Text> songName;           // "text_song_name"
        engine::Weak<engine::Text> artistName;         // "text_artist_name"
        engine::Weak<engine::Button> play;             // "btn_play"
        engine::Weak<MainSceneButtonController> menu;  // the cell's own, for play
    } parts;

    std::string id;  // the song shown
    int index = -1;  // its position in songIDList

    static void UseSettings(const engine::Settings& settings);
    // The thumbnail of a video on the video service.
    static std::string ThumbnailUrl(const std::string& videoId);

    void ScrollCellIndex(int idx) override;

private:
    void ShowCover(engine::Image& cover);

    static inline std::string thumbnailHost = "http://127.0.0.1:8480";
};
