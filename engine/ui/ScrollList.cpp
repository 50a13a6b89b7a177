/*
 * Maps a scroll offset to the range of indices in view and keeps one cell object for each of them.
 * Changes to the offset, the count or the viewport end in Layout, which puts away cells that left
 * the range, takes cells for indices that entered it and places them all. Cells put away stay
 * inactive in a spare list and are reused before the template builds another. References to cells
 * are weak, so a cell destroyed elsewhere is simply replaced at the next layout.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/KeyPresses.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollCell.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

void AskCell(GameObject& cell, int index) {
    for (std::size_t i = 0; i < cell.ComponentCount(); ++i)
        if (auto* receiver = dynamic_cast<ScrollCell*>(&cell.ComponentAt(i)))
            receiver->ScrollCellIndex(index);
}

}  // namespace

void ScrollList::Awake() {
    RectTransform::Of(gameObject());
    if (!gameObject().GetComponent<RectMask>()) gameObject().AddComponent<RectMask>();
}

GameObject& ScrollList::Content() {
    // Made on first use: a scene may fill the list before it has woken up.
    if (GameObject* made = content.Get()) return *made;
    GameObject& made = gameObject().GetEngine().CreateObject("Content", &gameObject());
    RectTransform::Of(made).StretchToParent();
    content = made;
    return made;
}

void ScrollList::Update() {
    // The game may resize the viewport after filling the list.
    if (ViewportLength() != laidOutLength) Layout(false);
}

void ScrollList::OnEnable() {
    // The listener captures this object, so OnDisable has to remove it by the kept id.
    keyListener = KeyPresses::Of(gameObject().GetEngine()).AddListener([this](std::string_view key) {
        if (IsOnTop()) ScrollByKey(key);
    });
}

void ScrollList::OnDisable() {
    KeyPresses::Of(gameObject().GetEngine()).RemoveListener(keyListener);
}

bool ScrollList::IsOnTop() const {
    GameObject& self = gameObject();
    // Null counts as not on top, so a list with nothing to hit at its centre ignores the keys.
    const GameObject* top = UiTree::Raycast(self.GetEngine(), RectTransform::Of(self).ScreenFrame().Center());
    return top && (top == &self || top->IsChildOf(self));
}

bool ScrollList::ScrollByKey(std::string_view key) {
    const bool vertical = direction == Direction::Vertical;
    const float stride = cellSize + spacing;
    if (key == (vertical ? "Down" : "Right")) {
        SetScrollOffset(offset + stride);
    } else if (key == (vertical ? "Up" : "Left")) {
        SetScrollOffset(offset - stride);
    } else if (key == "PageDown") {
        SetScrollOffset(offset + ViewportLength());
    } else if (key == "PageUp") {
        SetScrollOffset(offset - ViewportLength());
    } else if (key == "Home") {
        SetScrollOffset(0);
    } else if (key == "End") {
        SetScrollOffset(MaxOffset());
    } else {
        return false;
    }
    return true;
}

void ScrollList::SetTotalCount(int count) {
    totalCount = std::max(count, 0);
    // A shorter list may end before the current offset; the clamp pulls the view back to the new
    // end.
    offset = std::clamp(offset, 0.0f, MaxOffset());
    // Cells are asked at the next refill or scroll (or the next frame), so that a count
    // followed by a refill asks each cell once.
    for (auto it = visible.begin(); it != visible.end();) {
        if (it->first < totalCount) {
            ++it;
            continue;
        }
        if (GameObject* cell = it->second.Get()) Recycle(*cell);
        it = visible.erase(it);
    }
    laidOutLength = -1;
}

void ScrollList::RefillCells() {
    offset = 0;
    Layout(true);
}

void ScrollList::RefreshCells() {
    Layout(true);
}

void ScrollList::SetScrollOffset(float value) {
    offset = std::clamp(value, 0.0f, MaxOffset());
    Layout(false);
}

std::vector<int> ScrollList::VisibleIndices() const {
    std::vector<int> indices;
    for (auto& [index, cell] : visible) indices.push_back(index);
    return indices;
}

GameObject* ScrollList::CellAt(int index) const {
    auto found = visible.find(index);
    return found == visible.end() ? nullptr : found->second.Get();
}

float ScrollList::ViewportLength() const {
    const Vec2 size = RectTransform::Of(gameObject()).Size();
    return direction == Direction::Vertical ? size.y : size.x;
}

float ScrollList::MaxOffset() const {
    // Spacing lies only between cells: 10 cells of 100 with spacing 10 make 1090, so a viewport of
    // 300 can scroll by 790. A list shorter than its viewport gives 0.
    const float content = totalCount * cellSize + std::max(totalCount - 1, 0) * spacing;
    return std::max(0.0f, content - ViewportLength());
}

void ScrollList::Layout(bool askAll) {
    const float viewport = ViewportLength();
    laidOutLength = viewport;
    const float stride = cellSize + spacing;
    int first = 0;
    int last = -1;
    // With no entries, no stride or no viewport the range stays 0 to -1, which puts away every
    // cell and places none. The test also keeps the divisions below from dividing by zero.
    if (totalCount > 0 && stride > 0 && viewport > 0) {
        first = std::clamp(static_cast<int>(std::floor(offset / stride)), 0, totalCount - 1);
        // Take cells of 100, spacing 10, a viewport of 300 and an offset of 105. First is
        // floor(105 / 110) = 0 and last is ceil(405 / 110) - 1 = 3. The view starts 105 into cell
        // 0, past its length of 100, so the next step moves first to 1.
        last =
            std::clamp(static_cast<int>(std::ceil((offset + viewport) / stride)) - 1, first, totalCount - 1);
        // A gap (spacing) at the start of the view shows no cell.
        if (offset - first * stride >= cellSize && first < last) ++first;
    }
    // Cells leaving the range are put away before new ones are taken, so one scrolled out at one
    // end can serve at the other within the same pass. Entries whose object is gone are dropped
    // too.
    for (auto it = visible.begin(); it != visible.end();) {
        GameObject* cell = it->second.Get();
        if (cell && it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        if (cell) Recycle(*cell);
        it = visible.erase(it);
    }
    for (int index = first; index <= last; ++index) {
        auto found = visible.find(index);
        GameObject* cell = found != visible.end() ? found->second.Get() : nullptr;
        const bool entering = !cell;
        if (entering) {
            cell = TakeCell();
            // Without a template every further index would fail the same way, so the layout ends
            // here.
            if (!cell) return;
            visible[index] = *cell;
        }
        Place(*cell, index);
        // Cells that merely moved keep their content; they are asked again only on a refill or
        // refresh.
        if (entering || askAll) AskCell(*cell, index);
    }
}

void ScrollList::Place(GameObject& cell, int index) const {
    RectTransform& rect = RectTransform::Of(cell);
    // Start is the distance from the viewport's leading edge, negative for a cell partly scrolled
    // out. Vertical lists negate it because y grows upwards: with a stride of 110 and an offset of
    // 105, cell 1 sits at y = -5.
    const float start = index * (cellSize + spacing) - offset;
    if (direction == Direction::Vertical) {
        rect.anchorMin = {0, 1};
        rect.anchorMax = {1, 1};
        rect.pivot = {0.5f, 1};
        rect.sizeDelta = {0, cellSize};
        rect.SetAnchoredPosition({0, -start});
    } else {
        rect.anchorMin = {0, 0};
        rect.anchorMax = {0, 1};
        rect.pivot = {0, 0.5f};
        rect.sizeDelta = {cellSize, 0};
        rect.SetAnchoredPosition({start, 0});
    }
}

void ScrollList::Recycle(GameObject& cell) {
    // The cell stays a child of the content object, only inactive, and TakeCell wakes it again.
    cell.SetActive(false);
    spare.push_back(cell);
}

GameObject* ScrollList::TakeCell() {
    // Spare cells may have been destroyed meanwhile; those are discarded until a living one turns
    // up.
    while (!spare.empty()) {
        GameObject* cell = spare.back().Get();
        spare.pop_back();
        if (cell) {
            cell->SetActive(true);
            return cell;
        }
    }
    if (!cellTemplate) {
        LogError("scroll list \"" + gameObject().Name() + "\" has no cell template");
        return nullptr;
    }
    return &gameObject().GetEngine().Instantiate(cellTemplate, &Content());
}

void ScrollList::OnDrag(const PointerEvent& event) {
    // Content follows the pointer: dragging up (or left) moves further into the list.
    SetScrollOffset(offset + (direction == Direction::Vertical ? event.delta.y : -event.delta.x));
}

void ScrollList::OnScroll(const PointerEvent&, Vec2 amount) {
    // A horizontal list adds both wheel axes, so an ordinary vertical wheel moves it as well.
    SetScrollOffset(offset + (direction == Direction::Vertical ? amount.y : amount.y + amount.x));
}

bool ScrollList::TakesPointer(PointerKind kind) const {
    return kind == PointerKind::BeginDrag || kind == PointerKind::Drag || kind == PointerKind::EndDrag ||
           kind == PointerKind::Scroll;
}

}  // namespace engine
