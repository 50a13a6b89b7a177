/*
 * Compares the key table's change count with the one last shown each frame and rewrites both
 * captions only when they differ.
 */
#include "game/gameplay/LaneKeyLabels.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/gameplay/LaneKeys.h"

void LaneKeyLabels::Update() {
    if (shown == LaneKeys::Changes()) return;
    shown = LaneKeys::Changes();
    if (engine::Text* text = hold.Get()) text->text = LaneKeys::Caption(LaneKeys::HoldKey(lane));
    if (engine::Text* text = flick.Get()) text->text = "flick " + LaneKeys::Caption(LaneKeys::FlickKey(lane));
}
