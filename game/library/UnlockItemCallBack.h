#pragma once
// A cell of the unlock announcement in "UnlockMask": song `idx` of ReadyUnlockList with its
// cover, name, artist and a play button. Showing the last entry clears the list: the
// announcement is shown once.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/ScrollCell.h"

namespace engine {
class Texture;
}

class UnlockItemCallBack : public engine::Component, public engine::ScrollCell {
public:
    std::shared_ptr<engine::Texture> defaultCover;  // for a song without any cover

    std::string id;  // the song shown
    int index = -1;  // its position in songIDList

    void ScrollCellIndex(int idx) override;
};
