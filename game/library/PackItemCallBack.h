#pragma once
// A song row of the pack layer: song `idx` of the opened pack, with its cover, artist,
// name and coin price. Each missing piece on the way (no opened pack, an empty or missing
// identifier, a song without a record) is logged and leaves the row empty.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/ScrollCell.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Texture;
}  // namespace engine

class PackItemCallBack : public engine::Component, public engine::ScrollCell {
public:
    engine::Image* mSoundIcon = nullptr;  // the song's cover
    engine::Text* mArtistName = nullptr;
    engine::Text* mSondName = nullptr;
    engine::Text* mPrice = nullptr;
    engine::GameObject* mBuyIcon = nullptr;  // the price tag: buying from a pack is not offered
    std::shared_ptr<engine::Texture> defaultCover;

    std::string showingSongID;
    std::string buyID;
    int ShowingIdx = -1;

    void ScrollCellIndex(int idx) override;

private:
    // Clears the row, so that a recycled row never shows the song it showed before.
    void ShowNothing();
};
