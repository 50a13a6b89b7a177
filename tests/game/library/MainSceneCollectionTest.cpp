// The collection page of the main scene over the test's own packs
// (tests/game/library/data/Resources/interface.json): a row per version with a card per
// pack, and the pack layer with the pack's songs.

#include "LogCapture.h"
#include "MainSceneFixture.h"
#include "engine/core/GameObject.h"
#include "game/library/ColletionPanel.h"

namespace {

class CollectionTest : public MainSceneFixture {
protected:
    // The packs of the test data folder (its pictures are missing: plain colours show).
    CollectionTest() { ResourceFiles::UseFolders(&folders); }

    // The pack cards a version row shows.
    static std::vector<std::string> Cards(engine::GameObject& row) {
        std::vector<std::string> names;
        engine::GameObject* content = row.Find("Scroll View/Viewport/Content");
        for (std::size_t i = 0; content && i < content->ChildCount(); ++i)
            if (content->Child(i)->ActiveSelf()) names.push_back(Text(*content->Child(i), "text_packName"));
        return names;
    }
    engine::GameObject& Row(int index) { return *List("Collection/packs_list").CellAt(index); }
    engine::GameObject& Card(int row, std::size_t card) {
        return *Row(row).Find("Scroll View/Viewport/Content")->Child(card);
    }
    engine::ScrollList& Songs() { return List("BuyPackMask/Frame/Loop Vertical Scroll Rect"); }
    // Name, artist and price of each song row of the pack layer.
    std::vector<std::string> SongRows() {
        std::vector<std::string> rows;
        for (int index : Songs().VisibleIndices()) {
            engine::GameObject& row = *Songs().CellAt(index);
            rows.push_back(Text(row, "text_song_name") + "|" + Text(row, "text_artist_name") + "|" +
                           Text(row, "img_price/text_price"));
        }
        return rows;
    }

    LogCapture log;
};

TEST_F(CollectionTest, TheCollectionButtonShowsARowPerVersionWithACardPerPack) {
    Player(5);
    Open();
    Tap("btn_collection");
    ASSERT_TRUE(Showing("Collection"));
    EXPECT_FALSE(Showing("song_list"));
    EXPECT_EQ(List("Collection/packs_list").TotalCount(), 2);
    EXPECT_FALSE(Showing("Collection/text_empty"));
    EXPECT_EQ(Row(0).Name(), "PackItem0");
    EXPECT_EQ(Text(Row(0), "text_version"), "1");
    EXPECT_EQ(Text(Row(1), "text_version"), "2");
    EXPECT_EQ(Cards(Row(0)), (std::vector<std::string>{"First Light", "Odd Ends"}));
    // The row was built with two cards: the third pack got one of its own.
    EXPECT_EQ(Cards(Row(1)), (std::vector<std::string>{"Solo A", "Solo B", "Solo C"}));
    EXPECT_EQ(Text(Card(1, 2), "text_songCount"), "1 songs");
    EXPECT_EQ(log.Count("设置界面:2"), 1);
    EXPECT_EQ(log.Count("设置3个Item界面"), 1);
    const auto& panel = *Find("Collection")->GetComponent<ColletionPanel>();
    ASSERT_NE(panel.GetVersion(1), nullptr);
    EXPECT_EQ(panel.GetVersion(1)->version, "2");
    EXPECT_EQ(panel.GetVersion(2), nullptr) << "the count is past the end";

    // Back to the songs and again: the packs are not loaded a second time.
    Tap("btn_start");
    Tap("btn_collection");
    EXPECT_EQ(List("Collection/packs_list").TotalCount(), 2);
    EXPECT_EQ(log.Count("初始化MusicPackManager"), 1);
}

TEST_F(CollectionTest, APackButtonOpensThePackLayerWithItsSongs) {
    Player(5);
    Open();
    Tap("btn_collection");
    Tap(Card(0, 0));
    ASSERT_TRUE(Showing("BuyPackMask"));
    ASSERT_FALSE(GameLayerManager::layerList().empty());
    EXPECT_EQ(GameLayerManager::layerList().back().Get(), Find("BuyPackMask"));
    EXPECT_EQ(Text("BuyPackMask/Frame/text_packName"), "First Light");
    EXPECT_EQ(Songs().TotalCount(), 3);
    EXPECT_EQ(SongRows(), (std::vector<std::string>{"Cabin|Ann|0", "Zebra|Bob|200", "Lambda|Cy|0"}));
    // Only a song sold for coins shows its price tag.
    EXPECT_FALSE(Songs().CellAt(0)->Find("img_price")->ActiveSelf());
    EXPECT_TRUE(Songs().CellAt(1)->Find("img_price")->ActiveSelf());
    EXPECT_TRUE(log.Contains("1:p11"));
    EXPECT_TRUE(log.Contains("songID:s02n"));

    Tap("BuyPackMask/Frame/btn_close");
    EXPECT_FALSE(Showing("BuyPackMask"));
    EXPECT_TRUE(GameLayerManager::layerList().empty());
}

TEST_F(CollectionTest, MissingSongsOfAPackLeaveTheirRowsEmptyAndAreLogged) {
    Player(5);
    Open();
    Tap("btn_collection");
    Tap(Card(0, 0));  // a full pack first: its rows are reused for the next one
    Tap("BuyPackMask/Frame/btn_close");
    Tap(Card(0, 1));
    EXPECT_EQ(Text("BuyPackMask/Frame/text_packName"), "Odd Ends");
    // "s04e", "gone" (not in the catalogue), and the empty piece after the last comma.
    EXPECT_EQ(Songs().TotalCount(), 3);
    EXPECT_EQ(SongRows(), (std::vector<std::string>{"Quartz|Di|0", "||", "||"}));
    EXPECT_EQ(log.Count("本地数据没有该音乐"), 1);
    EXPECT_EQ(log.Count("不存在"), 1);
    EXPECT_FALSE(Songs().CellAt(2)->Find("img_price")->ActiveSelf());
}

}  // namespace
