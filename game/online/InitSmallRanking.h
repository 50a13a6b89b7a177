#pragma once
// The result screen's ranking strip: loads the eleven lines around the player's rank in the
// song just played when the scene starts and fills "img_rank_bg/Loop Horizontal Scroll Rect".

#include "engine/core/Component.h"

class InitSmallRanking : public engine::Component {
public:
    static constexpr int Cells = 11;

    void Start() override;
};
