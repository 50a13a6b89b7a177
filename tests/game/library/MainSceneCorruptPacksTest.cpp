// The collection page when the packs' resource "interface" is no pack list: the error is
// logged, the page says there are no packs, and the rest of the scene works on.

#include <fstream>

#include "LogCapture.h"
#include "MainSceneFixture.h"

namespace {

class CorruptPacksTest : public MainSceneFixture {
protected:
    CorruptPacksTest() : resources(dataFolder.Path(), dataFolder / "assets") {
        std::filesystem::create_directories(dataFolder / "assets/Resources");
        std::ofstream(dataFolder / "assets/Resources/interface.json") << R"({"data": [{"version": )";
        ResourceFiles::UseFolders(&resources);
    }

    engine::DataFolders resources;  // only the broken resource
    LogCapture log;
};

TEST_F(CorruptPacksTest, ThePageSaysThereAreNoPacks) {
    Player(5);
    Open();
    Tap("btn_collection");
    ASSERT_TRUE(Showing("Collection"));
    EXPECT_TRUE(Showing("Collection/text_empty"));
    EXPECT_EQ(List("Collection/packs_list").TotalCount(), 0);
    EXPECT_EQ(log.Count("music packs: \"interface\" is no pack list (not JSON); no pack loaded"), 1);

    Tap("btn_start");
    EXPECT_TRUE(Showing("song_list"));
    EXPECT_GT(List().TotalCount(), 0);
}

}  // namespace
