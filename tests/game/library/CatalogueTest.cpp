/*
 * Feeds catalogue documents to DataLoadManager::FillCatalogue and checks the two places its songs
 * end up: the parallel lists of a SongLibManager and the records behind SongInfoManager. The
 * documents range from a well-formed file to bad rows, lives out of range, extreme nesting and no
 * song list at all. A bad row costs only itself and one logged error, while a bad document loads
 * nothing and logs one error. Favourites come from the player's preferences, which must hold them
 * before the fill.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/services/MemoryPreferences.h"
#include "game/library/DataLoadManager.h"
#include "game/library/SongInfoManager.h"
#include "game/library/SongLibManager.h"
#include "game/player/PlayerLocalData.h"

namespace {

using Ids = std::vector<std::string>;

// A file that can't be opened gives an empty string, so the mistake shows up as a failed
// expectation in the test that asked for it.
std::string ReadFixture(const std::string& relative) {
    std::ifstream file(std::string(FOURBEAT_GAME_TEST_DATA) + "/" + relative);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each test gets its own catalogue, preferences and log. PlayerLocalData holds a pointer to the
// store, so TearDown takes it back before the store is destroyed with the fixture.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerLocalData::UsePreferences(&store); }
    void TearDown() override { PlayerLocalData::UsePreferences(nullptr); }

    engine::MemoryPreferences store;
    SongLibManager catalogue;
    LogCapture log;
};

TEST_F(CatalogueTest, FillsTheListsInCatalogueOrder) {
    // Marked in the reverse of catalogue order, so that the favourites list can show which order
    // it follows. A stored 0 counts as not a favourite.
    PlayerLocalData::setIsFavorite("a05", 1);
    PlayerLocalData::setIsFavorite("z01", 1);
    PlayerLocalData::setIsFavorite("b02", 0);
    DataLoadManager::FillCatalogue(ReadFixture("StreamingAssets/SongLib/songLib.json"), catalogue);

    EXPECT_TRUE(log.errors.empty());
    // The lists are parallel: one index means the same song in each. Index 3, for example, is d04,
    // "Delta", "Di", "Easy", 30 stars and a starting life of 8.
    EXPECT_EQ(catalogue.songIDList, (Ids{"z01", "b02", "c03", "d04", "a05"}));
    EXPECT_EQ(catalogue.songNameList, (Ids{"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}));
    EXPECT_EQ(catalogue.artistNameList, (Ids{"Ann", "Bob", "Cy", "Di", "Eve"}));
    EXPECT_EQ(catalogue.difficultyList, (Ids{"easy", "normal", "hard", "Easy", "hard"}));
    EXPECT_EQ(catalogue.unlockCoinList, (Ids{"0", "200", "0", "0", "150"}));
    EXPECT_EQ(catalogue.unlockStarList, (Ids{"0", "0", "0", "30", "0"}));
    EXPECT_EQ(catalogue.songVideoIDList, (Ids{"vidA", "vidB", "vidC", "vidD", "vidE"}));
    EXPECT_EQ(catalogue.songHpList, (std::vector<int>{10, 12, 15, 8, 10}));
    EXPECT_EQ(catalogue.songCoverUrlList, (Ids{"", "http://covers.test/b.png", "", "", ""}));
    EXPECT_EQ(catalogue.UnlockVideoList, (Ids{"0", "1", "0", "0", "0"}));

    // A threshold written as "0" still lists the song; an empty one does not.
    EXPECT_EQ(catalogue.starLockSongList, (Ids{"c03", "d04"}));
    // "Easy" is none of the three difficulties.
    EXPECT_EQ(catalogue.easyIDList, (Ids{"z01"}));
    // The three difficulty lists hold four of the five songs between them; d04 is in none, yet
    // keeps its place in songIDList.
    EXPECT_EQ(catalogue.normalIDList, (Ids{"b02"}));
    EXPECT_EQ(catalogue.hardIDList, (Ids{"c03", "a05"}));
    // Catalogue order, not sorted.
    EXPECT_EQ(catalogue.favoriteIDList, (Ids{"z01", "a05"}));
    EXPECT_TRUE(catalogue.searchIDList.empty());

    EXPECT_EQ(catalogue.IndexOf("d04"), 3);
    EXPECT_EQ(catalogue.IndexOf("nope"), -1);
}

TEST_F(CatalogueTest, FillsTheSongRecordsAtTheSameTime) {
    DataLoadManager::FillCatalogue(ReadFixture("StreamingAssets/SongLib/songLib.json"), catalogue);

    std::optional<SongInfo> beta = SongInfoManager::GetInfo("b02");
    ASSERT_TRUE(beta.has_value());
    EXPECT_EQ(beta->songName, "Beta");
    EXPECT_EQ(beta->artist, "Bob");
    EXPECT_EQ(beta->difficulty, "normal");
    EXPECT_EQ(beta->unlockCoin, "200");
    EXPECT_EQ(beta->unlockStar, "0");
    EXPECT_EQ(beta->videoID, "vidB");
    EXPECT_EQ(beta->imageUrl, "http://covers.test/b.png");
    EXPECT_TRUE(SongInfoManager::GetInfo("a05").has_value());
    // An id has to match as a whole: "b0" is only the beginning of "b02".
    EXPECT_FALSE(SongInfoManager::GetInfo("b0").has_value());

    SongInfo replacement;
    replacement.songID = "b02";
    replacement.songName = "Beta 2";
    // Adding a known id replaces the whole record instead of merging it, so the artist left empty
    // here wipes out "Bob".
    SongInfoManager::Add(replacement);
    EXPECT_EQ(SongInfoManager::GetInfo("b02")->songName, "Beta 2");
    EXPECT_EQ(SongInfoManager::GetInfo("b02")->artist, "");
}

TEST_F(CatalogueTest, AnEmptyListLoadsNothingAndReportsNothing) {
    // An empty list is a valid document, unlike a missing one, which is logged as an error.
    DataLoadManager::FillCatalogue(R"({"songList": []})", catalogue);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_TRUE(catalogue.songIDList.empty());
    EXPECT_TRUE(catalogue.unlockCoinList.empty());
    EXPECT_TRUE(catalogue.favoriteIDList.empty());
}

TEST_F(CatalogueTest, BadElementsAreSkippedAndNamed) {
    // A row needs ten values. In turn, s2 has nine, s3 has a life that is no number, s4 is a bare
    // string, s5 has a fractional life and s6 has an object for its video id. The last element
    // shows that an object with ten members is accepted as well as an array.
    DataLoadManager::FillCatalogue(R"({"songList": [
        ["s1", "One", "A", "easy", "", "", "v1", 10, "", ""],
        ["s2", "Two", "A", "easy", "", "", "v2", 10, ""],
        ["s3", "Three", "A", "easy", "", "", "v3", "ten", "", ""],
        "s4",
        ["s5", "Five", "A", "hard", "", "5", "v5", 12.5, "", ""],
        ["s6", "Six", "A", "hard", "", "", {"id": 1}, 10, "", ""],
        {"id": "s7", "n": "Seven", "a": "B", "d": "normal", "c": "", "s": "", "v": "v7", "h": 9, "u": "", "x": ""}
    ]})",
                                   catalogue);
    // A refused row must leave no trace in any list, or the later songs would shift against each
    // other: seven elements give two songs and five errors.
    EXPECT_EQ(catalogue.songIDList, (Ids{"s1", "s7"}));
    EXPECT_EQ(catalogue.songHpList, (std::vector<int>{10, 9}));
    EXPECT_EQ(catalogue.unlockStarList.size(), 2u);
    EXPECT_EQ(catalogue.UnlockVideoList.size(), 2u);
    // The refused s5 was the only row with a star threshold.
    EXPECT_TRUE(catalogue.starLockSongList.empty());
    EXPECT_FALSE(SongInfoManager::GetInfo("s5").has_value());
    // An assertion, because the loop below indexes named by the number of errors and would run
    // past its end if there were more.
    ASSERT_EQ(log.errors.size(), 5u);
    const char* named[] = {"songList[1]", "songList[2]", "songList[3] \"s4\"", "songList[4]", "songList[5]"};
    for (std::size_t i = 0; i < log.errors.size(); ++i) {
        EXPECT_NE(log.errors[i].find(named[i]), std::string::npos) << log.errors[i];
    }
}

TEST_F(CatalogueTest, AStartingLifeOutsideOneToAThousandIsRefusedWithItsLine) {
    // Both ends of the range are allowed, and a life may be a number or a string of digits: "1"
    // and 1000 load, while 0, -2147483648, "-1" and 1001 are refused.
    DataLoadManager::FillCatalogue(R"({"songList": [
        ["s1", "One", "A", "easy", "", "", "v1", 0, "", ""],
        ["s2", "Two", "A", "easy", "", "", "v2", -2147483648, "", ""],
        ["s3", "Three", "A", "easy", "", "", "v3", "1", "", ""],
        ["s4", "Four", "A", "easy", "", "", "v4", "-1", "", ""],
        ["s5", "Five", "A", "easy", "", "", "v5", 1000, "", ""],
        ["s6", "Six", "A", "easy", "", "", "v6", 1001, "", ""]
    ]})",
                                   catalogue);
    EXPECT_EQ(catalogue.songIDList, (Ids{"s3", "s5"}));
    EXPECT_EQ(catalogue.songHpList, (std::vector<int>{1, 1000}));
    ASSERT_EQ(log.errors.size(), 4u);
    const char* named[] = {"songList[0]", "songList[1]", "songList[3]", "songList[5]"};
    for (std::size_t i = 0; i < log.errors.size(); ++i) {
        EXPECT_NE(log.errors[i].find(named[i]), std::string::npos) << log.errors[i];
        EXPECT_NE(log.errors[i].find("starting life"), std::string::npos) << log.errors[i];
    }
}

// Nested deep enough, a value would overflow the stack of the code that writes it into the log.
TEST_F(CatalogueTest, ADeeplyNestedEntryRefusesTheWholeDocument) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The first row is well formed and still must not load: the depth is judged for the document
    // as a whole, with a single error instead of one per row.
    DataLoadManager::FillCatalogue(
        R"({"songList": [["s1", "One", "A", "easy", "", "", "v1", 10, "", ""], )" + deep + "]}", catalogue);
    EXPECT_TRUE(catalogue.songIDList.empty());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("nested deeper than"), std::string::npos) << log.errors[0];
}

TEST_F(CatalogueTest, ADocumentWithoutASongListLoadsNothing) {
    // In turn: empty text, no JSON, a root that is no object, a missing key, and a songList that
    // is no array.
    for (const char* text : {"", "not json", "[]", R"({"songs": []})", R"({"songList": {"a": 1}})"}) {
        // Cleared on each pass so that the count below belongs to one text alone.
        log.errors.clear();
        DataLoadManager::FillCatalogue(text, catalogue);
        EXPECT_TRUE(catalogue.songIDList.empty()) << text;
        EXPECT_EQ(log.errors.size(), 1u) << text;
    }
}

}  // namespace
