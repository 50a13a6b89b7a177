// Promotion cells over a filled promotion cache: the GIF under the still icon and its fade
// cycle, banners, the default cell and store links.

#include <gtest/gtest.h>

#include "PromoFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GifPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/PromoCells.h"
#include "game/scenes/SceneParts.h"
#include "game/toolkit/AppIcon.h"

namespace {

using TavrentTools::AppIcon;
using TavrentTools::PromoManager;

// Cells are built under the canvas and picked up through their AppIcon component. Most tests then
// step the engine by single frames and read the cell's own fields.
class AppIconTest : public PromoFixture {
protected:
    // Fills the cache with a first run, as a later start finds it.
    PromoManager& Cached() {
        PromoManager& manager = BringUp();
        int refreshes = 0;
        const int listener = manager.refresh.AddListener([&] { ++refreshes; });
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions that
        // return void and this one hands back the manager.
        EXPECT_TRUE(StepUntil([&] { return refreshes == 2; }));
        // The listener writes to a local by reference, so it has to go before this function
        // returns.
        manager.refresh.RemoveListener(listener);
        return manager;
    }
    // The alpha of the whole cell, apart from iconImage->color.a, which fades the still icon
    // alone.
    static float Alpha(const AppIcon& cell) {
        return cell.gameObject().GetComponent<engine::CanvasGroup>()->alpha;
    }
    // Runs frames until `seconds` of real time have passed since `from`.
    void RunTo(double from, double seconds) {
        while (engine.GetTime().unscaledTime < from + seconds - 1e-9) engine.Step(1.0 / 60);
    }

    // Initialised after the base fixture is built, so the inherited engine is already there.
    engine::GameObject& canvas = SceneParts::Layer("Canvas", nullptr);
};

TEST_F(AppIconTest, ACellShowsARealGifUnderItsIconThenCyclesTheIcon) {
    Cached();
    AppIcon& cell = *PromoCells::Icon("AppIcon", &canvas, {0.5f, 0.5f}, {0, 0}, 160).GetComponent<AppIcon>();
    engine.Step(1.0 / 60);
    // Taken after the frame in which the cell got its application and began its cycle. Every RunTo
    // below counts from here, so frames spent waiting for the sprite are part of the time.
    const double begun = engine.GetTime().unscaledTime;
    ASSERT_TRUE(cell.curApp.has_value());
    EXPECT_TRUE(cell.iconActionBegin);
    EXPECT_FLOAT_EQ(Alpha(cell), 1);
    ASSERT_NE(cell.gifImage, nullptr);
    EXPECT_GT(cell.gifImage->Frames().size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return cell.iconImage->sprite != nullptr; }));
    EXPECT_EQ(cell.iconImage->sprite->Width(), 192);

    // The icon fades out over 1 s; 5 s after that began it fades back in over 0.5 s, and
    // 2 s later out again.
    RunTo(begun, 1.05);
    EXPECT_NEAR(cell.iconImage->color.a, 0, 1e-6);
    RunTo(begun, 4.9);
    EXPECT_NEAR(cell.iconImage->color.a, 0, 1e-6);
    // fadeIn names the fade that comes next, not the one running: the icon is out at 4.9 s and the
    // fade due at 5 s brings it back.
    EXPECT_TRUE(cell.fadeIn);
    RunTo(begun, 5.6);
    EXPECT_NEAR(cell.iconImage->color.a, 1, 1e-6);
    EXPECT_FALSE(cell.fadeIn);
    RunTo(begun, 6.9);
    EXPECT_FALSE(cell.fadeIn);
    RunTo(begun, 7.1);
    // The 2 s count from the start of the fade in, not its end: 5 + 2 = 7, so the flag is still
    // false at 6.9 and has turned by 7.1, while the icon is still fading out.
    EXPECT_TRUE(cell.fadeIn);
}

TEST_F(AppIconTest, ACellKeepsItsApplicationOnceItsCycleBegan) {
    PromoManager& manager = Cached();
    AppIcon& cell = *PromoCells::Icon("AppIcon", &canvas, {0.5f, 0.5f}, {0, 0}, 160).GetComponent<AppIcon>();
    engine.Step(1.0 / 60);
    // A copy of the name, so it can't follow curApp if the cell changes its application.
    const std::string shown = cell.curApp->packageName;
    manager.ParseOldPathXml();
    engine.Step(1.0 / 60);
    EXPECT_EQ(cell.curApp->packageName, shown);
}

TEST_F(AppIconTest, ADefaultCellShowsTheFirstApplicationAndStillDraws) {
    PromoManager& manager = Cached();
    for (int i = 0; i < 3; ++i) {
        // The last argument makes it a default cell.
        PromoCells::Icon("AppIcon" + std::to_string(i), &canvas, {0.5f, 0.5f}, {0, 0}, 160, true);
    }
    engine.Step(1.0 / 60);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(canvas.Find("AppIcon" + std::to_string(i))->GetComponent<AppIcon>()->curApp->packageName,
                  "com.example.bubbles");
    // Three default cells leave three entries here, although all of them show the same
    // application.
    EXPECT_EQ(manager.indexNums2.size(), 3u);
}

TEST_F(AppIconTest, ABannerFillsItsParentAndItsTapAreaOpensTheStorePage) {
    Cached();
    engine::GameObject& banner = PromoCells::Banner("banner", &canvas, {0.5f, 0.5f}, {0, 0}, {630, 210});
    EXPECT_FLOAT_EQ(banner.GetComponent<engine::Image>()->color.a, 0) << "no empty box before its picture";
    engine.Step(1.0 / 60);
    // The cell is a child of the banner, next to the title, Info and touchArea, while the picture
    // goes to the Image on the banner itself.
    AppIcon& cell = *banner.Find("AppIcon")->GetComponent<AppIcon>();
    ASSERT_TRUE(cell.curApp.has_value());
    EXPECT_EQ(banner.Find("title")->GetComponent<engine::Text>()->text, cell.curApp->name);
    EXPECT_EQ(banner.Find("Info")->GetComponent<engine::Text>()->text, cell.curApp->description);
    // The texts are there after one frame but the picture may take more, and the next line
    // dereferences the sprite.
    ASSERT_TRUE(StepUntil([&] { return banner.GetComponent<engine::Image>()->sprite != nullptr; }));
    EXPECT_EQ(banner.GetComponent<engine::Image>()->sprite->Width(), 720);
    EXPECT_FLOAT_EQ(banner.GetComponent<engine::Image>()->color.a, 1);
    // Leaves only the tap's own call to compare.
    host->calls.clear();
    banner.Find("touchArea")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(host->calls, std::vector<std::string>{"View market://details?id=" + cell.curApp->packageName +
                                                    " in com.android.vending"});
}

// Four characters is the least that opens a page: no application, "" and "abc" do nothing, "abcd"
// does. No frame is run, so curApp stays as the test sets it.
TEST_F(AppIconTest, AShortPackageNameOpensNothing) {
    engine::GameObject& object = engine.CreateObject("Cell");
    AppIcon& cell = object.AddComponent<AppIcon>();
    cell.linkToAppStore();  // nothing shown yet
    for (const char* package : {"", "abc"}) {
        cell.curApp = TavrentTools::AppData{.packageName = package};
        cell.linkToAppStore();
    }
    EXPECT_TRUE(host->calls.empty());
    cell.curApp = TavrentTools::AppData{.packageName = "abcd"};
    cell.linkToAppStore();
    EXPECT_EQ(host->calls, std::vector<std::string>{"View market://details?id=abcd in com.android.vending"});
}

// BringUp without Cached, so the cell exists before there is anything to show. It stays at alpha 0
// and later fills itself in, without being built again.
TEST_F(AppIconTest, AFirstRunShowsNothingUntilTheUpdateIsRead) {
    BringUp();
    AppIcon& cell = *PromoCells::Icon("AppIcon", &canvas, {0.5f, 0.5f}, {0, 0}, 160).GetComponent<AppIcon>();
    engine.Step(1.0 / 60);
    EXPECT_FALSE(cell.curApp.has_value());
    EXPECT_FLOAT_EQ(Alpha(cell), 0);
    ASSERT_TRUE(StepUntil([&] { return cell.curApp.has_value(); }));
    EXPECT_FLOAT_EQ(Alpha(cell), 1);
}

}  // namespace
