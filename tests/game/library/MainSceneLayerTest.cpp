// The pop-up layers of the main scene: the open-layer stack, the ranking header, the
// energy offers, the settings, the coin gift and the pages of the bottom navigation.

#include "MainSceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/library/ColletionPanel.h"
#include "game/library/MainSceneButtonController.h"
#include "game/library/SongListSource.h"
#include "game/player/PrefabButtonController.h"
#include "game/player/TopBar.h"

namespace {

// Drives the main scene's pop-up layers and pages mostly by taps, and checks both what is showing
// and what is stored. Open layers are kept in GameLayerManager::layerList(), which outlives a
// scene, so several tests open the scene twice or read that list directly. Tap() reaches whatever
// lies on top, so a layer whose button is covered is opened through Menu() instead. Menu() finds
// its controller in the running scene and therefore needs Open() first.
MainSceneButtonController& Menu() {
    return *engine::Find("MainSceneController")->GetComponent<MainSceneButtonController>();
}

TEST_F(MainSceneFixture, LayersCloseInReverseOrder) {
    Player(5);
    Open();
    Tap("home_ui_top_bg/energy_bg");
    // The energy layer covers the top bar: the second layer opens from code.
    Menu().ClickShowLayerButton("SettingMask");
    ASSERT_TRUE(Showing("EnergyMask"));
    ASSERT_TRUE(Showing("SettingMask"));
    Tap("SettingMask/Frame/SettingPanel/btn_close");
    EXPECT_FALSE(Showing("SettingMask"));
    EXPECT_TRUE(Showing("EnergyMask"));
    Tap("EnergyMask/Frame/btn_close");
    EXPECT_FALSE(Showing("EnergyMask"));
    EXPECT_TRUE(GameLayerManager::layerList().empty());
}

TEST_F(MainSceneFixture, ALayerLeftOpenInAnEarlierSceneIsOnlyRemoved) {
    Player(5);
    Open();
    Tap("home_ui_top_bg/btn_setting");
    Open();  // the scene again: the open layer's object is gone, its entry stays
    ASSERT_EQ(GameLayerManager::layerList().size(), 1u);
    // The entry tests false once its object has gone with the old scene, so closing has to cope
    // with an entry that has nothing to hide.
    EXPECT_FALSE(GameLayerManager::layerList().back());
    Tap("home_ui_top_bg/energy_bg");
    Tap("EnergyMask/Frame/btn_close");
    EXPECT_FALSE(Showing("EnergyMask"));
    // Called from code because no layer is showing whose close button could be tapped; the call
    // still has to take the dead entry off the list.
    Menu().ClickCloseButton();
    EXPECT_TRUE(GameLayerManager::layerList().empty());
}

TEST_F(MainSceneFixture, TheRankingLayerNamesTheSongAndItsDifficulty) {
    Player(5);
    Open();
    Tap(*CellOf("Lambda")->Find("btn_ranking"));
    Player(5, 0, 10);
    EXPECT_TRUE(Showing("RankingMask"));
    // Tapping a cell's ranking button also stores that cell's song as the current one, which is
    // what the header is checked against.
    EXPECT_EQ(PlayerLocalData::songID(), "s03h");
    EXPECT_EQ(Text("RankingMask/Frame/text_songName"), "Lambda");
    EXPECT_EQ(Text("RankingMask/Frame/text_diff"), "[hard]");
}

// One purchase attempt: the figures before, the figures after, and what the energy layer shows.
// The single offers flag also stands for the recovery timer, since both are expected exactly while
// energy is below five.
struct CoinCase {
    const char* name;
    int coins, energy;
    int coinsAfter, energyAfter;
    bool offers;  // the offers still shown (else the full notice)
    const char* toast;
};

class EnergyForCoins : public MainSceneFixture, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(EnergyForCoins, BuysOneUnitForFortyCoins) {
    const CoinCase& c = GetParam();
    // Player() takes energy first and coins second, the reverse of their order in CoinCase.
    Player(c.energy, c.coins);
    Open();
    Tap("home_ui_top_bg/energy_bg");
    ASSERT_TRUE(Showing("EnergyMask/Frame/panel_getEnergyBg"));
    Tap("EnergyMask/Frame/panel_getEnergyBg/btn_coin");
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), c.coinsAfter);
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), c.energyAfter);
    EXPECT_EQ(Text("home_ui_top_bg/energy_bg/text_energy_num"), std::to_string(c.energyAfter) + "/5");
    EXPECT_EQ(Text("home_ui_top_bg/gold_bg/text_gold_num"), std::to_string(c.coinsAfter));
    // Reaching five swaps the offers for the full notice and hides the recovery timer. A refused
    // purchase at 3 energy leaves the offers and the timer in place.
    EXPECT_EQ(Showing("EnergyMask/Frame/panel_getEnergyBg"), c.offers);
    EXPECT_EQ(Showing("EnergyMask/Frame/EnergyPanel/img_isFull_bg"), !c.offers);
    EXPECT_EQ(Showing("home_ui_top_bg/img_energyTime_bg"), c.offers);
    EXPECT_EQ(engine->Find("toastObject/text_toast")->GetComponent<engine::Text>()->text, c.toast);
}

// The price is exactly 40: with 40 coins the purchase goes through and leaves 0, with 39 neither
// figure changes and only the toast tells the player why.
INSTANTIATE_TEST_SUITE_P(Cases, EnergyForCoins,
                         ::testing::Values(CoinCase{"BelowFull", 40, 3, 0, 4, true, "Get Energy!"},
                                           CoinCase{"ReachesFull", 40, 4, 0, 5, false, "Get Energy!"},
                                           CoinCase{"TooFewCoins", 39, 3, 39, 3, true, "Lack of Coins"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(MainSceneFixture, AVideoGivesTwoEnergyUnclamped) {
    Player(4);
    Open();
    Run(0.5);
    Tap("home_ui_top_bg/energy_bg");
    Tap("EnergyMask/Frame/panel_getEnergyBg/btn_video");
    // The simulated video lasts 0.5 s and WatchVideo(true) runs 0.7 s before closing it, so the
    // reward is due.
    WatchVideo(true);
    // 4 + 2 = 6: the reward is not cut to five, unlike the units credited for time, and the label
    // reads 6/5.
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 6);
    EXPECT_EQ(Text("home_ui_top_bg/energy_bg/text_energy_num"), "6/5");
    EXPECT_TRUE(Showing("EnergyMask/Frame/EnergyPanel/img_isFull_bg"));
    EXPECT_FALSE(Showing("home_ui_top_bg/img_energyTime_bg"));
    Tap("EnergyMask/Frame/EnergyPanel/img_isFull_bg/btn_full");
    EXPECT_FALSE(Showing("EnergyMask"));
}

TEST_F(MainSceneFixture, AFullPlayerSeesTheFullNotice) {
    Player(5);
    Open();
    Tap("home_ui_top_bg/energy_bg");
    EXPECT_FALSE(Showing("EnergyMask/Frame/panel_getEnergyBg"));
    EXPECT_TRUE(Showing("EnergyMask/Frame/EnergyPanel/img_isFull_bg"));
}

TEST_F(MainSceneFixture, TheTimingOffsetStaysWithinASecondEachWay) {
    Player(5);
    // Stored before Open(), near the upper limit, so that few taps are needed to reach it.
    PlayerLocalData::PlayerTiming(990);
    Open();
    Tap("home_ui_top_bg/btn_setting");
    ASSERT_EQ(Text("SettingMask/Frame/SettingPanel/text_timing_num"), "990ms");
    auto press = [this](const char* button, int times) {
        for (int i = 0; i < times; ++i) Tap(std::string("SettingMask/Frame/SettingPanel/") + button);
    };
    // Each press moves the offset by 10 ms: the first goes from 990 to 1000 and the second is held
    // at the limit.
    press("btn_timing_up", 2);
    EXPECT_EQ(PlayerLocalData::PlayerTiming(), 1000);
    EXPECT_EQ(Text("SettingMask/Frame/SettingPanel/text_timing_num"), "1000ms");
    // 1000 - 199 * 10 = -990, one step above the lower limit. Of the two presses that follow, the
    // first reaches -1000 and the second changes nothing.
    press("btn_timing_down", 199);
    EXPECT_EQ(PlayerLocalData::PlayerTiming(), -990);
    press("btn_timing_down", 2);
    EXPECT_EQ(PlayerLocalData::PlayerTiming(), -1000);
    EXPECT_EQ(Text("SettingMask/Frame/SettingPanel/text_timing_num"), "-1000ms");
}

TEST_F(MainSceneFixture, TheVibrationSwitchShowsAndStoresItsState) {
    Player(5);
    PlayerLocalData::PlayerShake(1);
    Open();
    Tap("home_ui_top_bg/btn_setting");
    EXPECT_TRUE(Showing("SettingMask/Frame/SettingPanel"));
    // SettingMask holds both panels in one frame, so opening it from the main scene has to pick
    // the settings panel.
    EXPECT_FALSE(Showing("SettingMask/Frame/PausePanel"));
    EXPECT_TRUE(Showing("SettingMask/Frame/SettingPanel/img_shake_bg/btn_shake_on"));
    // The button on show stands for the current state, not for what a tap would do: tapping the
    // "on" button stores 0 and brings up the "off" button.
    Tap("SettingMask/Frame/SettingPanel/img_shake_bg/btn_shake_on");
    EXPECT_EQ(PlayerLocalData::PlayerShake(), 0);
    EXPECT_TRUE(Showing("SettingMask/Frame/SettingPanel/img_shake_bg/btn_shake_off"));
    EXPECT_FALSE(Showing("SettingMask/Frame/SettingPanel/img_shake_bg/btn_shake_on"));
    Tap("SettingMask/Frame/SettingPanel/img_shake_bg/btn_shake_off");
    EXPECT_EQ(PlayerLocalData::PlayerShake(), 1);
}

TEST_F(MainSceneFixture, TheGiftGivesCoinsForAWatchedVideoOnly) {
    Player(5, 10);
    Open();
    Run(0.5);
    Tap("home_ui_top_bg/btn_gift");
    // The video is closed after a single frame of its 0.5 s, so the coins stay at 10; the later
    // full viewing makes them 10 + 100 = 110.
    WatchVideo(false);
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 10);
    Run(0.5);
    Tap("home_ui_top_bg/btn_gift");
    WatchVideo(true);
    EXPECT_EQ(PlayerLocalData::PlayerCoin(), 110);
    EXPECT_EQ(Text("home_ui_top_bg/gold_bg/text_gold_num"), "110");
    EXPECT_EQ(engine->Find("toastObject/text_toast")->GetComponent<engine::Text>()->text, "Get 100 coins!");
}

TEST_F(MainSceneFixture, TheBottomNavigationSwitchesPagesAndHighlightsItsButton) {
    Player(5);
    Open();
    struct Case {
        const char* button;
        const char* shownPage;
    };
    // The start button comes last: the button of the current page is not interactable, so it can
    // be tapped once another page has taken over.
    for (const Case& c : {Case{"btn_newsong", "NewSong"}, Case{"btn_collection", "Collection"},
                          Case{"btn_start", "SongUI"}}) {
        SCOPED_TRACE(c.button);
        Tap(c.button);
        for (const char* page : {"NewSong", "Collection", "SongUI"})
            EXPECT_EQ(Showing(page), std::string(page) == c.shownPage) << page;
        for (const char* button : {"btn_start", "btn_newsong", "btn_collection"}) {
            const bool current = std::string(button) == c.button;
            // The highlight is the button's own image at full opacity; the other buttons keep
            // theirs at alpha 0 and stay tappable.
            EXPECT_EQ(Find(button)->GetComponent<engine::Image>()->color.a, current ? 1.0f : 0.0f) << button;
            EXPECT_EQ(Find(button)->GetComponent<engine::Button>()->interactable, !current) << button;
        }
        EXPECT_EQ(Showing("btn_start/Image"), std::string(c.button) == "btn_start");
    }
    EXPECT_TRUE(Showing("song_list"));
    // Coming back to the song page leaves the list at its top, with the first song visible.
    EXPECT_EQ(List().VisibleIndices().front(), 0);
}

TEST(ListHeights, FollowTheLineThroughSixteenAndNineteenByNine) {
    struct Case {
        float aspect, songList, newSongs;
    };
    // The first two cases are the end points of the line. Aspect 2 lies two thirds of the way
    // between them: 900 + 250 * 2/3 = 1066.67 for the song list and 980 + 220 * 2/3 = 1126.67 for
    // the new songs.
    for (const Case& c :
         {Case{1.7777778f, 900, 980}, Case{2.1111112f, 1150, 1200}, Case{2, 1066.67f, 1126.67f}}) {
        EXPECT_NEAR(GameManager::GetEquationY(1.7777778f, 900, 2.1111112f, 1150, c.aspect), c.songList,
                    0.01f);
        EXPECT_NEAR(GameManager::GetEquationY(1.7777778f, 980, 2.1111112f, 1200, c.aspect), c.newSongs,
                    0.01f);
    }
}

}  // namespace

namespace {

TEST_F(MainSceneFixture, TheBackKeyOpensOneExitDialog) {
    Player(5);
    Open();
    input->SendBackKey();
    Step();
    ASSERT_TRUE(PlayerLocalData::IsRateShow());
    input->SendBackKey();  // one is open: nothing more
    Step();
    // IsRateShow() reads true for one dialog or two, so the panels under the canvas are counted;
    // each name that matches adds 1.
    int dialogs = 0;
    for (std::size_t i = 0; i < engine::Find("Canvas")->ChildCount(); ++i)
        dialogs += engine::Find("Canvas")->Child(i)->Name() == "ratePanel";
    EXPECT_EQ(dialogs, 1);
}

TEST_F(MainSceneFixture, TheBackKeyClosesTheLayerOnTopBeforeItOffersToLeave) {
    Player(5);
    Open();
    Tap(*CellOf("Cabin")->Find("btn_ranking"));
    ASSERT_TRUE(Showing("RankingMask"));
    // The ranking covers the top bar: the next layers open from code.
    Menu().ClickShowLayerButton("EnergyMask");
    Menu().ClickShowLayerButton("SettingMask");
    struct Press {
        const char* closed;  // the layer the back key takes away
        const char* left;    // the one showing after it
    };
    // The layers go in reverse order of opening, one for each key press. The flag is checked after
    // each press because a key that closes a layer must not open the exit dialog as well, not even
    // when it closes the last one.
    for (const Press& step : {Press{"SettingMask", "EnergyMask"}, Press{"EnergyMask", "RankingMask"},
                              Press{"RankingMask", nullptr}}) {
        input->SendBackKey();
        Step();
        EXPECT_FALSE(Showing(step.closed)) << step.closed;
        if (step.left) {
            EXPECT_TRUE(Showing(step.left)) << step.closed;
        }
        EXPECT_FALSE(PlayerLocalData::IsRateShow()) << step.closed;
    }
    // A layer left open in the scene before is gone: the back key offers to leave.
    Tap("home_ui_top_bg/btn_setting");
    // The settings layer's entry is still on the list after this, but it must not use up the key
    // press.
    Open();
    input->SendBackKey();
    Step();
    EXPECT_TRUE(PlayerLocalData::IsRateShow());
}

}  // namespace

// The top bar, the song list and the pack layer are reached through the parts the scene's
// builder handed over: once the scene is gone they touch nothing, and a new main scene's
// own parts take their place.
TEST_F(MainSceneFixture, ThePartsOfALeftMainSceneAreLeftAloneAndTheNextOnesAreUsed) {
    Player(3, 40);
    Open();
    // An empty scene, so that nothing in it can stand in for the main scene's parts.
    engine->RegisterScene("Elsewhere", [] {});
    engine->LoadScene("Elsewhere");
    Step();
    // The new figure gives ShowCoins() something to write while the label it used to write to is
    // gone.
    PlayerLocalData::PlayerCoin(75);
    TopBar::ShowCoins();
    TopBar::ShowRecoveryTimer(true);
    SongListSource::Refill();
    EXPECT_EQ(SongListSource::Current(), nullptr);
    // Without a scene the panel must not add a layer entry, since a later close would then act on
    // a layer that was not opened.
    ColletionPanel::OpenPanel();
    EXPECT_TRUE(GameLayerManager::layerList().empty());

    Open();
    // Changed after Open(), so the 90 on the label can come only from ShowCoins() reaching the new
    // scene's label.
    PlayerLocalData::PlayerCoin(90);
    TopBar::ShowCoins();
    EXPECT_EQ(Text("home_ui_top_bg/gold_bg/text_gold_num"), "90");
}
