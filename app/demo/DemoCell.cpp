/*
 * Renames the object and its label for the given index, so 3 gives "Cell3" and "Song 3"; a missing
 * label is skipped.
 */
#include "app/demo/DemoCell.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void DemoCell::ScrollCellIndex(int index) {
    gameObject().SetName("Cell" + std::to_string(index));
    if (auto* label = gameObject().GetComponentInChildren<engine::Text>())
        label->text = "Song " + std::to_string(index);
}
