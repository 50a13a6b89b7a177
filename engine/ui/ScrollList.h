#pragma once
// A recycling scroll list: given a cell count, it keeps only the cell objects its viewport
// (its own rectangle) shows, asks each cell that comes into view to show its index (every
// ScrollCell component on the cell), and scrolls by drag and by mouse wheel. Cells are
// built from cellTemplate under a child "Content", laid out top to bottom (vertical) or
// left to right (horizontal), each cellSize long with spacing between them. While nothing
// is drawn over its centre it also scrolls by keys (see ScrollByKey).

#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Weak.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class ScrollList : public Component, public PointerHandler {
public:
    enum class Direction { Vertical, Horizontal };

    Direction direction = Direction::Vertical;
    Template cellTemplate;  // builds one cell
    float cellSize = 100;   // length of a cell along the list, layout units
    float spacing = 0;      // gap between cells

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    int TotalCount() const { return totalCount; }
    // The number of entries; visible cells past the new end are put away. New cells are
    // asked at the next refill, scroll or frame.
    void SetTotalCount(int count);
    // Scrolls back to the start and asks every visible cell to show its index again.
    void RefillCells();
    // Asks the visible cells to show their indices again, without scrolling.
    void RefreshCells();
    // Distance scrolled from the start, layout units.
    float ScrollOffset() const { return offset; }
    void SetScrollOffset(float value);
    // Index shown by each visible cell object, in index order.
    std::vector<int> VisibleIndices() const;
    // The cell object showing this index, or null when it is not visible.
    GameObject* CellAt(int index) const;

    // Up and Down (Left and Right across) a cell, PageUp and PageDown a viewport, Home and
    // End to the ends; false for any other key.
    bool ScrollByKey(std::string_view key);
    // Whether a press at its centre would reach it: no layer or dialog lies over it.
    bool IsOnTop() const;

    void OnDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event, Vec2 amount) override;
    bool TakesPointer(PointerKind kind) const override;

private:
    float ViewportLength() const;
    float MaxOffset() const;
    // Puts the cells in place; askAll re-asks cells that stay in view.
    void Layout(bool askAll);
    void Place(GameObject& cell, int index) const;
    GameObject& Content();
    GameObject* TakeCell();
    void Recycle(GameObject& cell);

    Weak<GameObject> content;
    std::map<int, Weak<GameObject>> visible;
    std::vector<Weak<GameObject>> spare;
    int totalCount = 0;
    float offset = 0;
    float laidOutLength = -1;
    int keyListener = 0;
};

}  // namespace engine
