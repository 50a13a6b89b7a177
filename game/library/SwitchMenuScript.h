#pragma once
// A tab of the song page ("lab_all", "lab_level", "lab_difficulty", "lab_favorite",
// "lab_mine"): a
// click selects it and lists its songs. A running search ends with the switch, so the
// list shows the tab the player chose.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

class SwitchMenuScript : public engine::Component {
public:
    engine::ObjectHandle marker;  // "animation": shows while the tab is selected

    void SwitchMenuImage();

private:
    void ShowMarker(bool shown);
};
