// The song list: what the cells show, search, tabs, favourites and the play button.

#include <chrono>
#include <filesystem>
#include <thread>

#include "MainSceneFixture.h"
#include "engine/render/Texture.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/library/ImportedSongs.h"
#include "game/library/MainSceneButtonController.h"
#include "game/library/SearchText.h"
#include "game/online/RankingPanel.h"
#include "tests/game/library/ImportFixtures.h"

namespace {

using Songs = std::vector<std::string>;

// Bdt needs no scene, so it is called directly with plain strings. The rows fix its rules: the
// query's characters must appear in order, case counts, and an empty query matches nothing.
TEST(Bdt, MatchesCharactersInOrderEachFromThePreviousMatch) {
    struct Case {
        const char* text;
        const char* query;
        bool match;
    };
    // The search for each character starts at the previous match itself, not after it, so the
    // single "a" of "Zebra" serves both letters of "aa". "ba" fits because b stands before a, and
    // "ab" fails because no b follows that a.
    for (const Case& c : {Case{"Cabin", "ab", true}, Case{"Lambda", "ab", true}, Case{"Zebra", "ab", false},
                          Case{"Zebra", "aa", true}, Case{"Zebra", "ba", true}, Case{"Bravo", "b", false},
                          Case{"Bravo", "B", true}, Case{"Cabin", "", false}, Case{"", "a", false},
                          Case{"Cabin", "Cabins", false}, Case{"Cabin", "cn", false}}) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.query);
        EXPECT_EQ(MainSceneButtonController::Bdt(c.text, c.query), c.match);
    }
}

TEST_F(MainSceneFixture, TheListShowsTheCatalogueInOrder) {
    Player(5);
    // The stars are stored before Open so that the cells find them when they are first filled;
    // s01e is Cabin, the song in cell 1.
    PlayerLocalData::setSongStar("s01e", 2);
    Open();
    EXPECT_EQ(List().TotalCount(), 6);
    EXPECT_EQ(VisibleSongs(), (Songs{"Novice Practice", "Cabin", "Zebra", "Lambda", "Quartz", "Baobab"}));
    engine::GameObject& cell = *List().CellAt(1);
    EXPECT_EQ(cell.Name(), "SongItem1");
    EXPECT_EQ(Text(cell, "text_artist_name"), "Ann");
    auto star = [&cell](int slot) {
        return cell.Find("panel_song_star/img_star" + std::to_string(slot))
            ->GetComponent<engine::Image>()
            ->sprite;
    };
    // Two stars were stored, so slots 1 and 2 share one picture and slot 3 has the other.
    // Comparing slots avoids naming the picture files.
    EXPECT_EQ(star(1), star(2));
    EXPECT_NE(star(2), star(3));
}

// Each step: a tab to click or a search text; then the count must be the list the cells read.
struct ListStep {
    const char* tab;     // null: a search
    const char* search;  // with tab null
    Songs shown;
    // Left empty for steps that list songs; the loop then expects the notice to be hidden and its
    // text to be empty.
    const char* note = "";  // what an empty list says
};

TEST_F(MainSceneFixture, TabsAndSearchKeepTheCountEqualToTheListTheCellsRead) {
    Player(5, 0, 20);
    Open();
    // The steps share one scene, so their order matters: the empty search shows Lambda again only
    // because lab_level was the last tab clicked. "ab" leaves out Zebra, whose only a comes after
    // its b, and "Zq" finds nothing because the z of Quartz comes after its q.
    const std::vector<ListStep> steps = {
        {nullptr, "ab", {"Cabin", "Lambda", "Baobab"}},
        {"lab_level", nullptr, {"Lambda"}},  // a tab ends the search
        {nullptr, "a", {"Novice Practice", "Cabin", "Zebra", "Lambda", "Quartz", "Baobab"}},
        {nullptr, "", {"Lambda"}},  // an empty search shows the tab again
        {"lab_difficulty", nullptr, {"Novice Practice", "Cabin", "Quartz"}},
        {"lab_all", nullptr, {"Novice Practice", "Cabin", "Zebra", "Lambda", "Quartz", "Baobab"}},
        {nullptr, "Zq", {}, "No songs match"},
        {"lab_favorite", nullptr, {}, "Tap \u2665 on a song to keep it here"},
        {"lab_all", nullptr, {"Novice Practice", "Cabin", "Zebra", "Lambda", "Quartz", "Baobab"}},
    };
    for (const ListStep& step : steps) {
        SCOPED_TRACE(step.tab ? step.tab : std::string("search \"") + step.search + "\"");
        if (step.tab) {
            Tap("SongUI/song_menu/" + std::string(step.tab));
        } else {
            // The text is set on the field directly, without a tap or typed keys, and the Step
            // gives the list a frame before it is read.
            Find("SongUI/search")->GetComponent<engine::InputField>()->SetText(step.search);
            Step();
        }
        // The count and the cells are each compared with the same expected songs, so a count taken
        // from one list while the cells read another shows up here.
        EXPECT_EQ(List().TotalCount(), static_cast<int>(step.shown.size()));
        EXPECT_EQ(VisibleSongs(), step.shown);
        // The flag is on only for a search with text. The tab test must come first: on tab steps
        // the search is null, and a std::string must not be built from null.
        EXPECT_EQ(PlayerLocalData::searchFlag(), !step.tab && std::string(step.search) != "");
        EXPECT_EQ(Showing("SongUI/text_empty_list"), *step.note != '\0');
        EXPECT_EQ(Text(*Find("SongUI"), "text_empty_list"), step.note);
    }
    // The difficulty tab puts its sub-tabs where the search field was, and lab_all swaps them
    // back.
    Tap("SongUI/song_menu/lab_difficulty");
    EXPECT_FALSE(Showing("SongUI/search"));
    EXPECT_TRUE(Showing("SongUI/difficulty"));
    Tap("SongUI/song_menu/lab_all");
    EXPECT_TRUE(Showing("SongUI/search"));
    EXPECT_FALSE(Showing("SongUI/difficulty"));
}

TEST(SearchText, FoldsCaseAccentsAndWidthAndKeepsOtherScripts) {
    struct Case {
        const char* text;
        const char* folded;
    };
    // One letter may fold to two, as sharp s becomes "ss", and full-width letters become plain
    // ones. A byte that is not valid UTF-8 passes through unchanged. The space after \xff also
    // ends the escape, which would otherwise take the b of "byte" as another hex digit.
    for (const Case& c : {Case{"Paper Kites", "paper kites"}, Case{"Caf\u00e9 \u00c0 \u00ce", "cafe a i"},
                          Case{"Stra\u00dfe", "strasse"}, Case{"\uff2b\uff49\uff54\uff45", "kite"},
                          Case{"\u65e5\u672c\u306e\u6b4c", "\u65e5\u672c\u306e\u6b4c"},
                          Case{"bad \xff byte", "bad \xff byte"}, Case{"", ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SearchText::Fold(c.text), c.folded);
    }
}

TEST_F(MainSceneFixture, ASearchMatchesWithoutCaseOrAccents) {
    Player(5);
    Open();
    for (const char* query : {"cabin", "CAB", "\u00c7\u00e1b", "\uff43\uff41\uff42"}) {
        Find("SongUI/search")->GetComponent<engine::InputField>()->SetText(query);
        Step();
        // Cabin is the only title with c, a and b in that order; Novice Practice has c and a but
        // no b.
        EXPECT_EQ(VisibleSongs(), Songs{"Cabin"}) << query;
        EXPECT_FALSE(Showing("SongUI/text_empty_list")) << query;
    }
}

TEST_F(MainSceneFixture, DifficultySubTabsListTheirSongs) {
    Player(5);
    Open();
    Tap("SongUI/song_menu/lab_difficulty");
    EXPECT_TRUE(Showing("SongUI/song_menu/lab_difficulty/animation"));
    EXPECT_FALSE(Showing("SongUI/song_menu/lab_all/animation"));
    // The sub-tabs show only on the difficulty tab, so that tab is tapped first.
    Tap("SongUI/difficulty/img_hard_bg");
    EXPECT_EQ(VisibleSongs(), Songs{"Lambda"});
    Tap("SongUI/difficulty/img_normal_bg");
    EXPECT_EQ(VisibleSongs(), (Songs{"Zebra", "Baobab"}));
    // The chosen sub-tab cannot be tapped again, while the one left behind becomes tappable once
    // more.
    EXPECT_FALSE(Find("SongUI/difficulty/img_normal_bg")->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(Find("SongUI/difficulty/img_hard_bg")->GetComponent<engine::Button>()->interactable);
}

TEST_F(MainSceneFixture, FavouritesAreStoredAndKeptSorted) {
    Player(5);
    Open();
    // The taps go in the order s05n, s01e, t00e, which is not sorted, so the next check fails if
    // the list merely appends.
    for (const char* name : {"Baobab", "Cabin", "Novice Practice"}) Tap(*CellOf(name)->Find("btn_favorite"));
    EXPECT_EQ(SongLibManager::getInstance().favoriteIDList, (Songs{"s01e", "s05n", "t00e"}));
    EXPECT_EQ(PlayerLocalData::getIsFavorite("s05n"), 1);
    // A second tap on the same heart takes the song out of the list and clears its stored mark.
    Tap(*CellOf("Baobab")->Find("btn_favorite"));
    EXPECT_EQ(SongLibManager::getInstance().favoriteIDList, (Songs{"s01e", "t00e"}));
    EXPECT_EQ(PlayerLocalData::getIsFavorite("s05n"), 0);
    Tap("SongUI/song_menu/lab_favorite");
    // The tab follows the sorted ids, s01e before t00e, so Cabin comes first although the
    // catalogue starts with Novice Practice.
    EXPECT_EQ(VisibleSongs(), (Songs{"Cabin", "Novice Practice"}));
}

TEST_F(MainSceneFixture, PlayWritesTheSongTakesOneEnergyAndOpensTheGame) {
    Player(3);
    Open();
    Tap(*CellOf("Cabin")->Find("btn_play"));
    // The extra frame lets the scene change take place before the active scene is read.
    Step();
    EXPECT_EQ(PlayerLocalData::songID(), "s01e");
    EXPECT_EQ(PlayerLocalData::chartFileName(), "Cabin-easy");
    EXPECT_EQ(PlayerLocalData::videoID(), "v1");
    EXPECT_EQ(PlayerLocalData::Hp(), 9);
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 2);
    EXPECT_EQ(analytics->Count("ClickPlay"), 1);
    EXPECT_EQ(engine->ActiveSceneName(), "GameScene");
}

TEST_F(MainSceneFixture, PlayAtFullEnergyStartsTheRecovery) {
    Player(5);
    Open();
    Tap(*CellOf("Cabin")->Find("btn_play"));
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 4);
    // Going from 5 to 4 leaves full energy, so the recovery starts counting from the fixture's
    // current time.
    EXPECT_EQ(PlayerLocalData::energyTimeCount(), Stamp(now));
}

TEST_F(MainSceneFixture, PlayWithoutEnergyOpensTheEnergyLayerExceptForTheTutorial) {
    struct Case {
        const char* song;
        bool plays;
    };
    // Player and Open run again for each row, because the first one leaves the energy layer open.
    // The tutorial starts with no energy and takes none, so the count stays at 0 in both rows.
    for (const Case& c : {Case{"Cabin", false}, Case{"Novice Practice", true}}) {
        SCOPED_TRACE(c.song);
        Player(0);
        Open();
        Tap(*CellOf(c.song)->Find("btn_play"));
        Step();
        EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 0);
        EXPECT_EQ(engine->ActiveSceneName(), c.plays ? "GameScene" : "MainScene");
        if (!c.plays) {
            EXPECT_TRUE(Showing("EnergyMask"));
            // The layer must also be the last entry of the layer list, not just visible.
            EXPECT_EQ(GameLayerManager::layerList().back().Get(), Find("EnergyMask"));
        }
    }
}

}  // namespace

namespace {

// Gives a bare pointer that does not keep the texture alive; the test uses it mainly to tell
// whether the cover is still the same one.
engine::Texture* Cover(engine::GameObject& cell) {
    return cell.Find("btn_audition")->GetComponent<engine::Image>()->sprite.get();
}

TEST_F(MainSceneFixture, ASongWithoutACoverFileShowsItsShippedCoverUntilTheDownloadLands) {
    Player(5);
    Open();
    engine::GameObject& quartz = *CellOf("Quartz");
    engine::Texture* shipped = Cover(quartz);
    // Its cover address does not answer: the download fails and leaves no file behind.
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_EQ(Cover(quartz), shipped);
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "imgs04.png"));

    // Now it answers: the downloaded file is the cover from then on.
    const std::filesystem::path picture = std::filesystem::path(FOURBEAT_ASSETS) / "Resources/UI/star_on.png";
    // Quartz is the fifth song of the catalogue, so its address is at index 4. A file URL lets the
    // download succeed without a server.
    SongLibManager::getInstance().songCoverUrlList[4] = engine::FileUrl(picture);
    // The cells have to be filled again before the new address is asked for.
    List().RefreshCells();
    for (int i = 0; i < 120 && !std::filesystem::exists(dataFolder / "imgs04.png"); ++i) Step();
    // One more frame after the file appears, for the cell to take the picture.
    Step();
    ASSERT_TRUE(std::filesystem::exists(dataFolder / "imgs04.png"));
    // The cell is looked up again instead of reusing quartz, since the list was refreshed in
    // between.
    ASSERT_NE(Cover(*CellOf("Quartz")), shipped);
    EXPECT_EQ(Cover(*CellOf("Quartz"))->Width(), 96);
}

}  // namespace

namespace {

TEST_F(MainSceneFixture, ASearchEndsWithTheSceneItsFieldWasIn) {
    Player(5);
    Open();
    Find("SongUI/search")->GetComponent<engine::InputField>()->SetText("ab");
    Step();
    // Cabin, Lambda and Baobab; this proves the search was in force before the scene is opened
    // again.
    ASSERT_EQ(List().TotalCount(), 3);
    Open();  // back from a play: the new field is empty, so the list is whole
    // The flag lives in PlayerLocalData, outside the scene, so it would outlast the old search
    // field if opening the scene did not clear it.
    EXPECT_FALSE(PlayerLocalData::searchFlag());
    EXPECT_EQ(List().TotalCount(), 6);
}

}  // namespace

namespace {

// Two songs from outside, as the songs folder scan lists them.
std::vector<ImportedChartInfo> OutsideSongs() {
    const std::filesystem::path cover =
        std::filesystem::path(FOURBEAT_ASSETS) / "Resources/SongCover/Ember Steps.png";
    ImportedChartInfo beat;
    beat.id = "my00aa11bb22cc33dd";
    beat.title = "Outside Beat";
    beat.artist = "Synth Band";
    beat.difficulty = "Insane";
    // The tab is separate from the difficulty text: "Insane" is what the player reads, "hard"
    // decides where the song is listed.
    beat.tab = "hard";
    beat.picture = cover;
    // A copy, so the artist carries over; the picture is cleared below to have one song without
    // its own cover.
    ImportedChartInfo steps = beat;
    steps.id = "my44ee55ff66007788";
    steps.title = "Outside Steps";
    steps.difficulty = "Beginner";
    steps.tab = "easy";
    steps.picture.clear();
    return {beat, steps};
}

}  // namespace

TEST_F(MainSceneFixture, SongsFromOutsideHaveTheirTabAndShowTheirOwnDifficultyAndPicture) {
    // Set before Open, so the scene already finds the songs when it builds its list.
    ImportedSongs::Use(OutsideSongs());
    Player(3);
    Open();
    // "All" lists them after the shipped songs.
    EXPECT_EQ(List().TotalCount(), 8);
    const Songs& all = SongLibManager::getInstance().songIDList;
    EXPECT_EQ(Songs(all.end() - 2, all.end()), (Songs{"my00aa11bb22cc33dd", "my44ee55ff66007788"}));
    Tap("SongUI/song_menu/lab_mine");
    EXPECT_EQ(List().TotalCount(), 2);
    EXPECT_EQ(VisibleSongs(), (Songs{"Outside Beat", "Outside Steps"}));
    engine::GameObject& beat = *CellOf("Outside Beat");
    // The two escaped bytes are the UTF-8 middle dot between the artist and the song's own
    // difficulty.
    EXPECT_EQ(Text(beat, "text_artist_name"), "Synth Band  \xC2\xB7  Insane");
    const auto cover = beat.Find("btn_audition")->GetComponent<engine::Image>()->sprite;
    ASSERT_TRUE(cover);
    EXPECT_NE(cover, CellOf("Outside Steps")->Find("btn_audition")->GetComponent<engine::Image>()->sprite);
    EXPECT_TRUE(Showing("SongUI/song_menu/lab_mine/animation"));

    Tap("SongUI/song_menu/lab_difficulty");
    Tap("SongUI/difficulty/img_hard_bg");
    EXPECT_EQ(VisibleSongs(), (Songs{"Lambda", "Outside Beat"}));

    // Not ranked by the server: its ranking panel names its own difficulty, asks nothing and
    // says so (a request would turn the notice into the failure).
    Tap(*CellOf("Outside Beat")->Find("btn_ranking"));
    // Thirty frames give a wrongly sent request time to fail and replace the notice before it is
    // read.
    for (int frame = 0; frame < 30; ++frame) Step();
    EXPECT_TRUE(Showing("RankingMask"));
    EXPECT_EQ(Text("RankingMask/Frame/text_diff"), "[Insane]");
    EXPECT_EQ(Text("RankingMask/Frame/text_notice"), RankingPanel::LocalOnlyText);
    Tap("RankingMask/Frame/btn_closeRanking");

    // Unlocked, and played like any song: one energy, its starting life by its tab.
    Tap(*CellOf("Outside Beat")->Find("btn_play"));
    Step();
    EXPECT_EQ(PlayerLocalData::songID(), "my00aa11bb22cc33dd");
    // The "hard" tab gives 6, where the easy Cabin starts with 9.
    EXPECT_EQ(PlayerLocalData::Hp(), 6);
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 2);
    EXPECT_EQ(engine->ActiveSceneName(), "GameScene");
    // The imported songs are kept outside the fixture, so they are emptied here or the next test
    // would list them too.
    ImportedSongs::Use({});
}

// The songs folders read behind the frames: the list on screen takes their songs when the
// scan ends.
TEST_F(MainSceneFixture, SongsOfABackgroundScanJoinTheListOnScreen) {
    ImportedSongs::Use({});
    Player(3);
    Open();
    const int shipped = List().TotalCount();
    const TempFolder library;
    for (const char* name : {"a", "b"})
        importfixtures::WriteFile(library / "songs" / "Pack" / (std::string(name) + ".osu"),
                                  importfixtures::Beatmap(name, "64,192,1000,1,0\n"));
    importfixtures::WriteFile(library / "songs" / "Pack" / "song.ogg", importfixtures::Music());
    ImportedSongs::LoadInBackground(library.Path(), {}, engine::Settings(), engine->GetWorkQueue());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    // The loop has to step the engine and not only sleep, because the scan was given the engine's
    // work queue to hand over its songs. The deadline keeps a stuck scan from hanging the test.
    while (ImportedSongs::Progress().running && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Two beatmaps sharing one music file count as two songs, and they arrive without the scene
    // being opened again.
    EXPECT_EQ(List().TotalCount(), shipped + 2);
    ImportedSongs::Use({});
}
