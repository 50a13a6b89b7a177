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
