// Locked songs in the list and their unlocking: coins, a rewarded video, stars; and the
// announcement of the songs a result unlocked.

#include "MainSceneFixture.h"
#include "engine/ui/Image.h"
#include "game/library/SongItemCallBack.h"

namespace {

// Which of the four lock objects a cell shows.
std::string LockShown(engine::GameObject& cell) {
    // Tried in this order, and the first active object wins, so a cell that showed two of them
    // would be reported by the earlier name. Each Find is dereferenced, so a cell needs all four
    // objects even while most of them are inactive.
    for (const char* name : {"btn_unlock", "btn_unlockByVideo", "img_unlock", "btn_play"})
        if (cell.Find(name)->ActiveSelf()) return name;
    return "none";
}

// The nine stars given to Player are one short of the ten that Lambda asks for, so it still shows
// its star lock.
TEST_F(MainSceneFixture, EachCellShowsItsLockState) {
    Player(5, 0, 9);
    Open();
    struct Case {
        const char* song;
        const char* shown;
        // The stored flag reads the other way round from its getter's name: getSongIsLock gives 1
        // for a song that is open and 0 for one still locked.
        int unlockedAfter;
    };
    for (const Case& c : {Case{"Cabin", "btn_play", 1}, Case{"Zebra", "btn_unlock", 0},
                          Case{"Lambda", "img_unlock", 0}, Case{"Quartz", "btn_unlockByVideo", 0}}) {
        SCOPED_TRACE(c.song);
        engine::GameObject& cell = *CellOf(c.song);
        EXPECT_EQ(LockShown(cell), c.shown);
        const bool playable = std::string(c.shown) == "btn_play";
        EXPECT_EQ(cell.Find("panel_song_star")->ActiveSelf(), playable);
        EXPECT_EQ(cell.Find("btn_favorite")->ActiveSelf(), playable);
        auto* item = cell.GetComponent<SongItemCallBack>();
        EXPECT_EQ(cell.GetComponent<engine::Image>()->sprite, playable ? item->unlockBg : item->lockBg);
        EXPECT_EQ(PlayerLocalData::getSongIsLock(item->id), c.unlockedAfter);
    }
    EXPECT_EQ(Text(*CellOf("Zebra"), "btn_unlock/Text"), "200");
    EXPECT_EQ(Text(*CellOf("Lambda"), "img_unlock/text_star_number"), "10");
}

// The total equals the threshold here, 10 of 10, which has to be enough. The flag in the player
// record is checked as well as the cell, since the record is what keeps the song open later.
TEST_F(MainSceneFixture, AStarThresholdOpensAtTheTotalAndStaysOpen) {
    Player(5, 0, 10);
    Open();
    EXPECT_EQ(LockShown(*CellOf("Lambda")), "btn_play");
    EXPECT_EQ(PlayerLocalData::getSongIsLock("s03h"), 1);
}

TEST_F(MainSceneFixture, BuyingWithCoinsNeedsThePriceAndTheAnswerYes) {
    struct Case {
        int coins;
        int coinsAfter;
        const char* shown;
    };
    // The two sides of the price: 199 is one coin short and leads to the toast with nothing spent,
    // while exactly 200 is enough and leaves 0.
    for (const Case& c : {Case{199, 199, "btn_unlock"}, Case{200, 0, "btn_play"}}) {
        SCOPED_TRACE(c.coins);
        Player(5, c.coins);
        // Both cases run in one test, so the song is locked again before the scene opens. A flag
        // left at 1 by a purchase would show btn_play, and there would be no price button to tap.
        PlayerLocalData::setSongIsLock("s02n", 0);
        Open();
        Tap(*CellOf("Zebra")->Find("btn_unlock"));
        // With the coins there, nothing is spent before the player says yes.
        EXPECT_EQ(Showing("ConfirmMask"), c.coins >= 200);
        if (c.coins >= 200) {
            EXPECT_EQ(Text("ConfirmMask/Frame/text_question"), "Unlock for 200 coins?");
            // Answering no first proves that the dialog alone costs nothing; the same button must
            // then still work for the second try.
            Tap("ConfirmMask/Frame/btn_no");
            EXPECT_EQ(PlayerLocalData::PlayerCoin(), c.coins);
            EXPECT_EQ(LockShown(*CellOf("Zebra")), "btn_unlock");
            Tap(*CellOf("Zebra")->Find("btn_unlock"));
            Tap("ConfirmMask/Frame/btn_yes");
            EXPECT_FALSE(Showing("ConfirmMask"));
        }
        EXPECT_EQ(PlayerLocalData::PlayerCoin(), c.coinsAfter);
        EXPECT_EQ(LockShown(*CellOf("Zebra")), c.shown);
        EXPECT_EQ(PlayerLocalData::getSongIsLock("s02n"), c.coins >= 200 ? 1 : 0);
        // The number in the top bar has to follow the record without the scene being opened again.
        EXPECT_EQ(Text("home_ui_top_bg/gold_bg/text_gold_num"), std::to_string(c.coinsAfter));
        if (c.coins < 200) {
            EXPECT_EQ(engine->Find("toastObject/text_toast")->GetComponent<engine::Text>()->text,
                      "lack of coins");
        }
    }
}

// The first video is broken off and the second watched through, in the same scene, so a broken-off
// one must leave the button usable.
TEST_F(MainSceneFixture, AVideoUnlocksOnlyWhenWatchedToTheEnd) {
    Player(5);
    Open();
    Run(0.5);  // the toolkit's first video loads
    Tap(*CellOf("Quartz")->Find("btn_unlockByVideo"));
    WatchVideo(false);
    EXPECT_EQ(PlayerLocalData::getSongIsLock("s04e"), 0);
    EXPECT_EQ(LockShown(*CellOf("Quartz")), "btn_unlockByVideo");
    Run(0.5);
    Tap(*CellOf("Quartz")->Find("btn_unlockByVideo"));
    WatchVideo(true);
    EXPECT_EQ(PlayerLocalData::getSongIsLock("s04e"), 1);
    EXPECT_EQ(LockShown(*CellOf("Quartz")), "btn_play");
    // Two videos were opened, but the event is counted once in all.
    EXPECT_EQ(analytics->Count("showVideo"), 1);
}

// The frame grows by 100 for each song over a base of 508: one song gives 608, two give 708, three
// give 808.
struct AnnouncementCase {
    int songs;
    float frameHeight;
};

class UnlockAnnouncement : public MainSceneFixture, public ::testing::WithParamInterface<AnnouncementCase> {};

TEST_P(UnlockAnnouncement, OpensOnTopListsTheSongsAndShowsThemOnce) {
    const std::vector<std::string> unlocked = {"s01e", "s05n", "s03h", "s02n", "s04e"};
    Player(5, 0, 20);
    // Filled before Open, because the announcement appears as the scene opens. The first entries
    // of the fixed list are taken, so the top cell is Cabin in each case.
    PlayerLocalData::ReadyUnlockList().assign(unlocked.begin(), unlocked.begin() + GetParam().songs);
    Open();
    ASSERT_TRUE(Showing("UnlockMask"));
    // The last entry of layerList is the topmost layer, so the announcement must be the one added
    // last.
    EXPECT_EQ(GameLayerManager::layerList().back().Get(), Find("UnlockMask"));
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*Find("UnlockMask/Frame")).Size().y, GetParam().frameHeight);
    engine::ScrollList& list = List("UnlockMask/Frame/unlock_list");
    EXPECT_EQ(list.TotalCount(), GetParam().songs);
    EXPECT_EQ(Text(*list.CellAt(0), "text_song_name"), "Cabin");
    EXPECT_EQ(list.CellAt(0)->Name(), "UnlockItem0");
    // Every cell fits: the last one shown clears the list.
    EXPECT_TRUE(PlayerLocalData::ReadyUnlockList().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnlockAnnouncement,
                         ::testing::Values(AnnouncementCase{1, 608}, AnnouncementCase{2, 708},
                                           AnnouncementCase{3, 808}));

// Eight songs would need 508 + 8 * 100 = 1308, but the frame stops at 908, the height that four
// would need, and the rest has to be scrolled to. Some ids occur twice, and the total of 8 shows
// that repeats are kept.
TEST_F(MainSceneFixture, AnnouncementLongerThanTheFrameClearsOnlyAtItsLastCell) {
    const std::vector<std::string> unlocked = {"s01e", "s05n", "s03h", "s02n",
                                               "s04e", "t00e", "s01e", "s05n"};
    Player(5, 0, 20);
    PlayerLocalData::ReadyUnlockList() = unlocked;
    Open();
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*Find("UnlockMask/Frame")).Size().y, 908);
    engine::ScrollList& list = List("UnlockMask/Frame/unlock_list");
    EXPECT_EQ(list.TotalCount(), 8);
    // Opening showed only the upper cells, so the list must still be whole; clearing it now would
    // lose the songs the player has not seen.
    EXPECT_EQ(PlayerLocalData::ReadyUnlockList().size(), 8u);
    // Far more than eight rows take up, so the list ends at its last cell, and showing that cell
    // clears every entry at once.
    list.SetScrollOffset(10000);
    Step();
    EXPECT_TRUE(PlayerLocalData::ReadyUnlockList().empty());
}

TEST_F(MainSceneFixture, AnUnlockedSongPlaysFromTheAnnouncementWithItsOwnLife) {
    Player(5, 0, 20);
    PlayerLocalData::ReadyUnlockList() = {"s03h"};
    Open();
    Tap(*List("UnlockMask/Frame/unlock_list").CellAt(0)->Find("btn_play"));
    Step();
    EXPECT_EQ(PlayerLocalData::songID(), "s03h");
    // The life has to come from the song: 7 is none of the numbers given to Player above.
    EXPECT_EQ(PlayerLocalData::Hp(), 7);
    EXPECT_EQ(PlayerLocalData::chartFileName(), "Lambda-hard");
    EXPECT_EQ(engine->ActiveSceneName(), "GameScene");
}

}  // namespace
