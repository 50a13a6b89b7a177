#pragma once
// A cell of the demo's list: shows "Song " and its index.

#include "engine/core/Component.h"
#include "engine/ui/ScrollCell.h"

class DemoCell : public engine::Component, public engine::ScrollCell {
public:
    void ScrollCellIndex(int index) override;
};
