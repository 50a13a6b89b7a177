#pragma once
// A component on a scroll list's cell that fills the cell for an index when asked.

namespace engine {

class ScrollCell {
public:
    virtual ~ScrollCell() = default;
    // Show entry `index` of whatever the list displays.
    virtual void ScrollCellIndex(int index) = 0;
};

}  // namespace engine
