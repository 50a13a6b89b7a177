// The song records by identifier: a song text read by member name, the cover address, and
// the JSON-array reading the music packs use.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "LogCapture.h"
#include "game/library/SongInfoManager.h"

namespace {

// Checks how song texts become records in a static store and how JSON arrays are read for other
// callers. Records are added one by one, so a fault in a later element ends the call with false
// but leaves the earlier ones stored. The store is shared by the whole process, and the cases keep
// apart by using identifiers of their own.
TEST(SongInfoManager, ParseDataAddsEachRecordByMemberName) {
    LogCapture log;
    SongInfoManager::Init(4);
    EXPECT_FALSE(SongInfoManager::ParseData(R"({"songList": [
        {"imageUrl": "http://c.test/a.png", "songID": "p01", "songName": "Alpha", "artist": "Ann",
         "difficulty": "easy", "unlockCoin": "200", "unlockStar": "0", "videoID": "va"},
        {"songID": "p02", "songName": "Beta", "unlockCoin": 300, "extra": [1]}
    ]})"));  // the second element's "extra" is no text: it ends the call
    EXPECT_EQ(log.Count("解析本地歌曲数据"), 1);
    const auto alpha = SongInfoManager::GetInfo("p01");
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->songName, "Alpha");
    EXPECT_EQ(alpha->artist, "Ann");
    EXPECT_EQ(alpha->difficulty, "easy");
    EXPECT_EQ(alpha->unlockCoin, "200");
    EXPECT_EQ(alpha->videoID, "va");
    EXPECT_EQ(alpha->imageUrl, "http://c.test/a.png");
    EXPECT_FALSE(SongInfoManager::GetInfo("p02"));
    // The message counts elements from zero, so the faulty second one is songList[1].
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("songList[1]"), std::string::npos) << log.errors[0];

    // A number is accepted and kept as its text, so 300 becomes "300", and a missing member reads
    // as empty. An array as a member, like "extra" above, is refused.
    EXPECT_TRUE(SongInfoManager::ParseData(R"({"songList": [{"songID": "p02", "unlockCoin": 300}]})"));
    EXPECT_EQ(SongInfoManager::GetInfo("p02")->unlockCoin, "300");
    EXPECT_EQ(SongInfoManager::GetInfo("p02")->artist, "");
    // One entry over both calls shows that the refused p02 was never reported as added.
    EXPECT_EQ(log.Count("增加歌曲:p02"), 1);
}

TEST(SongInfoManager, ParseDataOfNoSongTextAddsNothing) {
    for (const char* text : {"", "[1,2]", R"({"songs": []})", R"({"songList": {"a": 1}})",
                             R"({"songList": ["p09"]})", "{\"songList\": [{\"songID\": \"p0"}) {
        SCOPED_TRACE(text);
        LogCapture log;
        SongInfoManager::Init(1);
        EXPECT_FALSE(SongInfoManager::ParseData(text));
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_FALSE(SongInfoManager::GetInfo("p09"));
    }
    // A null list holds no songs: nothing to add, nothing wrong.
    LogCapture log;
    EXPECT_TRUE(SongInfoManager::ParseData(R"({"songList": null})"));
    EXPECT_TRUE(log.errors.empty());
}

// Setting an address changes that one field of a stored record. For an unknown identifier it does
// nothing, and in particular creates no record.
TEST(SongInfoManager, TheCoverAddressIsSetOnlyOnAStoredRecord) {
    SongInfoManager::Init(1);
    SongInfo info;
    info.songID = "c01";
    info.songName = "Cover";
    SongInfoManager::Add(info);
    SongInfoManager::AddSongInfo_Image_url("c01", "http://c.test/c.png");
    SongInfoManager::AddSongInfo_Image_url("c02", "http://c.test/none.png");
    EXPECT_EQ(SongInfoManager::GetInfo("c01")->imageUrl, "http://c.test/c.png");
    EXPECT_EQ(SongInfoManager::GetInfo("c01")->songName, "Cover");
    EXPECT_FALSE(SongInfoManager::GetInfo("c02"));
}

TEST(SongInfoManager, GetToJsonListReadsArraysOnly) {
    // The old text proves that a successful read clears the fault.
    std::string fault = "stale";
    const auto list = SongInfoManager::GetToJsonList(R"([{"a": 1}, "b"])", &fault);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1], "b");
    EXPECT_TRUE(fault.empty());

    // No list has two meanings, told apart by the fault: empty for a JSON null, filled for broken
    // text or a value that is not an array.
    EXPECT_FALSE(SongInfoManager::GetToJsonList("null", &fault));
    EXPECT_TRUE(fault.empty()) << "the JSON null is none, not an error";
    for (const char* text : {R"({"a": 1})", "\"text\"", "3", "[1,", ""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(SongInfoManager::GetToJsonList(text, &fault));
        EXPECT_FALSE(fault.empty());
    }
}

}  // namespace
