#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollCell.h"
#include "engine/ui/ScrollList.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class IndexCell : public Component, public ScrollCell {
public:
    explicit IndexCell(std::vector<int>& asked) : asked(asked) {}
    void ScrollCellIndex(int index) override {
        asked.push_back(index);
        shown = index;
    }
    int shown = -1;

private:
    std::vector<int>& asked;
};

// A list whose viewport is 300 long, at the bottom left of the screen, cells 100 long.
class ScrollListTest : public ::testing::TestWithParam<ScrollList::Direction> {
protected:
    ScrollListTest() {
        GameObject& object = engine.CreateObject("song_list");
        RectTransform& rect = RectTransform::Of(object);
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.sizeDelta = Vertical() ? Vec2{600, 300} : Vec2{300, 600};
        object.AddComponent<Image>();  // catches pointers between cells
        list = &object.AddComponent<ScrollList>();
        list->direction = GetParam();
        list->cellSize = 100;
        list->cellTemplate = [this]() -> GameObject& {
            GameObject& cell = engine.CreateObject("cell");
            cell.AddComponent<Image>();
            cell.AddComponent<Button>();  // drags on a button still scroll the list
            cell.AddComponent<IndexCell>(asked);
            ++built;
            return cell;
        };
    }

    bool Vertical() const { return GetParam() == ScrollList::Direction::Vertical; }
    // A point `along` units into the viewport along the list.
    Vec2 At(float along) const { return Vertical() ? Vec2{300, 300 - along} : Vec2{along, 300}; }

    Engine engine;
    InputRouter router{engine};
    ScrollList* list = nullptr;
    std::vector<int> asked;
    int built = 0;
};

TEST_P(ScrollListTest, AsksTheCellsComingIntoViewWhileItScrolls) {
    list->SetTotalCount(50);
    EXPECT_TRUE(asked.empty());
    engine.Step(0.02);  // the next frame shows the cells
    EXPECT_THAT(asked, ElementsAre(0, 1, 2));
    EXPECT_EQ(list->CellAt(1)->GetComponent<IndexCell>()->shown, 1);

    // Drag 150 units further into the list, starting on a cell's button.
    asked.clear();
    router.PointerDown(0, At(50));
    router.PointerMove(0, At(20));
    router.PointerMove(0, At(-100));
    router.PointerUp(0, At(-100));
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 150);
    EXPECT_THAT(asked, ElementsAre(3, 4));
    EXPECT_THAT(list->VisibleIndices(), ElementsAre(1, 2, 3, 4));

    // The wheel scrolls on; only cells that were out of view are asked.
    asked.clear();
    router.Scroll(At(100), {0, 200});
    EXPECT_THAT(asked, ElementsAre(5, 6));
    EXPECT_THAT(list->VisibleIndices(), ElementsAre(3, 4, 5, 6));

    // Far down the list and back: never more cells than fit in the view at once.
    for (int step = 0; step < 70; ++step) router.Scroll(At(100), {0, 70});
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 4700);  // clamped at the end
    EXPECT_THAT(list->VisibleIndices(), ElementsAre(47, 48, 49));
    EXPECT_LE(built, 5);
}

TEST_P(ScrollListTest, RefillStartsAgainFromIndexZero) {
    list->SetTotalCount(50);
    list->SetScrollOffset(1000);
    EXPECT_THAT(list->VisibleIndices(), ElementsAre(10, 11, 12));
    asked.clear();
    list->SetTotalCount(2);
    list->RefillCells();
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
    EXPECT_THAT(list->VisibleIndices(), ElementsAre(0, 1));
    EXPECT_THAT(asked, ElementsAre(0, 1));

    asked.clear();
    list->RefillCells();  // same cells, new data: asked again
    EXPECT_THAT(asked, ElementsAre(0, 1));

    list->SetTotalCount(0);
    EXPECT_TRUE(list->VisibleIndices().empty());
}

TEST_P(ScrollListTest, ClickOnACellWithoutDraggingClicksItsButton) {
    list->SetTotalCount(10);
    list->RefillCells();
    int clicks = 0;
    list->CellAt(1)->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    router.PointerDown(0, At(150));
    router.PointerUp(0, At(152));
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, ScrollListTest,
                         ::testing::Values(ScrollList::Direction::Vertical,
                                           ScrollList::Direction::Horizontal),
                         [](const auto& testCase) {
                             return testCase.param == ScrollList::Direction::Vertical ? "Vertical" : "Horizontal";
                         });

}  // namespace
}  // namespace engine
