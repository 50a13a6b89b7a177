#pragma once
// The result screen's ranking strip: loads the eleven lines around the player's rank in the
// song just played when the scene starts and fills "img_rank_bg/Loop Horizontal Scroll Rect".

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace engine {
class ScrollList;
}

class InitSmallRanking : public engine::Component {
public:
    static constexpr int Cells = 11;

    engine::Weak<engine::ScrollList> cells;  // the strip's list, from the scene's builder

    void Start() override;
};
