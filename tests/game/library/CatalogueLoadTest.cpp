#include <gtest/gtest.h>

#include "game/library/DataLoadManager.h"
#include "game/library/SongInfoManager.h"
#include "game/library/SongLibManager.h"
#include "tests/game/TestScene.h"

namespace {

TEST(CatalogueLoad, LoadsOncePerProcessAndSaysWhenItIsComplete) {
    FixtureEngine fixture;
    SongLibManager& catalogue = SongLibManager::getInstance();
    EXPECT_EQ(&catalogue, &SongLibManager::getInstance());

    // A start scene left before the file arrived loads nothing and leaves the load to the next.
    engine::GameObject& early = fixture.engine.CreateObject("DataLoadManager");
    early.AddComponent<DataLoadManager>();
    engine::Subscription leave = fixture.engine.AddFrameHook(
        engine::FramePhase::Update, [&early](const engine::Time&) { early.Destroy(); });
    fixture.engine.Step(1.0 / 60);  // starts, sends, and goes at the end of the frame
    leave.Dispose();
    for (int i = 0; i < 100; ++i) fixture.engine.Step(1.0 / 60);
    EXPECT_FALSE(catalogue.IsLoaded());
    EXPECT_TRUE(catalogue.songIDList.empty());

    fixture.engine.CreateObject("DataLoadManager").AddComponent<DataLoadManager>();
    fixture.engine.Step(1.0 / 60);
    EXPECT_FALSE(catalogue.IsLoaded());  // the file is read over the next frames
    EXPECT_TRUE(catalogue.songIDList.empty());

    ASSERT_TRUE(fixture.StepUntil([&] { return catalogue.IsLoaded(); }));
    EXPECT_EQ(catalogue.songIDList.size(), 5u);
    EXPECT_EQ(catalogue.songHpList.size(), 5u);
    EXPECT_TRUE(SongInfoManager::GetInfo("d04").has_value());

    // A second start scene in the same process leaves the catalogue as it is.
    fixture.engine.CreateObject("DataLoadManager").AddComponent<DataLoadManager>();
    for (int i = 0; i < 100; ++i) fixture.engine.Step(1.0 / 60);
    EXPECT_EQ(catalogue.songIDList.size(), 5u);
}

}  // namespace
