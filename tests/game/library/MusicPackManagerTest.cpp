// The music packs read from the resource "interface": the versions, a pack's songs, the
// opened pack, a second load, a resource that is no pack list, and the server's answer.
// The versions stay for the process, so every case names versions of its own.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/services/DataFolders.h"
#include "game/common/ResourceFiles.h"
#include "game/library/MuscPackVersion.h"
#include "game/library/MusicPackManager.h"
#include "tests/game/online/OnlineFixture.h"

namespace {

using Ids = std::vector<std::string>;

// A version of one pack per content text, packs "p0", "p1", ... in order.
std::string Version(const std::string& number, const std::vector<std::string>& contents) {
    std::string packs;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        // Building the pack as JSON escapes the quotes inside the content text, which plain
        // joining would not. The songCount stays "1" however many identifiers the content holds;
        // the lists expected below come from contentID.
        nlohmann::json pack = {{"packID", "p" + std::to_string(i)},
                               {"packName", "Pack " + std::to_string(i)},
                               {"songCount", "1"},
                               {"contentID", contents[i]},
                               {"coverURL", ""}};
        packs += (i ? "," : "") + pack.dump();
    }
    // The number is pasted in unescaped, so it must hold no quotes or backslashes. With no
    // contents the packList is an empty array.
    return R"({"version": ")" + number + R"(", "packList": [)" + packs + "]}";
}

// Gives each case its own data and asset folders on disk and points the static resource reader at
// them. A case writes the resource text, loads it, and then asks the static managers; what they
// loaded is not undone when the fixture goes.
class MusicPackTest : public OnlineFixture {
protected:
    MusicPackTest() : folders(temp / "data", temp / "assets") {
        std::filesystem::create_directories(temp / "assets/Resources");
        ResourceFiles::UseFolders(&folders);
    }
    // The reader holds a pointer to a member of this fixture, so it is cleared before that member
    // is destroyed.
    ~MusicPackTest() override { ResourceFiles::UseFolders(nullptr); }

    void Resource(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // load reads it. An earlier resource is replaced.
        std::ofstream(temp / "assets/Resources/interface.json") << text;
    }
    void Load(const std::vector<std::string>& versions) {
        std::string data;
        for (const std::string& version : versions) data += (data.empty() ? "" : ",") + version;
        Resource(R"({"data": [)" + data + "]}");
        MusicPackManager::Init();
    }
    // The loaded versions with this number.
    int Count(const std::string& number) {
        int count = 0;
        for (const auto& version : MusicPackManager::GetVersionList()) count += version->version == number;
        return count;
    }

    // Must stay above folders: members are initialised in the order of declaration, and folders
    // takes its paths from temp.
    TempFolder temp;
    engine::DataFolders folders;
};

// The content is cut at its commas and quotes are dropped wherever they stand, even inside a
// piece: "s0"1e" becomes s01e. A trailing comma leaves an empty last piece, and empty content
// gives one empty piece instead of no list.
TEST_F(MusicPackTest, APacksSongsLoseTheirQuotesAndKeepEmptyPieces) {
    struct Case {
        const char* content;
        Ids ids;
    };
    const std::vector<Case> cases{
        {R"("s01e","s02n","s03h")", {"s01e", "s02n", "s03h"}},
        {R"("s01e","s02n",)", {"s01e", "s02n", ""}},
        {"s01e,,s02n", {"s01e", "", "s02n"}},
        {R"("s0"1e")", {"s01e"}},
        {"", {""}},
    };
    std::vector<std::string> contents;
    // The packs are numbered in the order of the cases, so case i is read back as pack "p" plus i.
    for (const Case& c : cases) contents.push_back(c.content);
    Load({Version("split", contents)});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].content);
        EXPECT_EQ(MusicPackManager::GetSondIDList("split", "p" + std::to_string(i)), cases[i].ids);
    }
    EXPECT_TRUE(log.Contains("初始化MusicPackManager"));
    EXPECT_EQ(log.Count("增加版本信息:split"), 1);
}

TEST_F(MusicPackTest, AnUnknownVersionOrPackHasNoSongs) {
    Load({Version("known", {R"("a")"}), Version("other", {R"("b")", R"("c")"})});
    EXPECT_EQ(MusicPackManager::GetSondIDList("known", "p0"), (Ids{"a"}));
    EXPECT_EQ(MusicPackManager::GetSondIDList("other", "p1"), (Ids{"c"}));
    EXPECT_FALSE(MusicPackManager::GetSondIDList("unknown", "p0"));
    // Pack p1 exists, but in the version "other"; the lookup must not stray into another version.
    EXPECT_FALSE(MusicPackManager::GetSondIDList("known", "p1"));
    EXPECT_FALSE(MusicPackManager::GetSondIDList("known", ""));
}

TEST_F(MusicPackTest, ASecondLoadAppendsEveryVersionAgain) {
    Load({Version("twice-1", {R"("a")"}), Version("twice-2", {})});
    const std::size_t first = MusicPackManager::GetVersionList().size();
    MusicPackManager::Init();
    const auto versions = MusicPackManager::GetVersionList();
    EXPECT_EQ(versions.size(), first + 2);
    EXPECT_EQ(Count("twice-1"), 2);
    EXPECT_EQ(Count("twice-2"), 2);
    // The last four entries are twice-1, twice-2, twice-1, twice-2, so these two indexes are the
    // later and the earlier twice-1. The pointers are compared, not the contents.
    EXPECT_NE(versions[versions.size() - 2], versions[versions.size() - 4]) << "new objects";
    EXPECT_TRUE(versions.back()->mlist.empty());
    // Both copies hold the pack; the later one answers.
    EXPECT_EQ(MusicPackManager::GetSondIDList("twice-1", "p0"), (Ids{"a"}));
}

// The trailing comma makes three entries, x1, x2 and an empty one. Index 2 therefore gives an
// empty text that is present, while 3 and -1 give no value; callers have to tell the two apart.
TEST_F(MusicPackTest, TheOpenedPackListsItsSongsByIndex) {
    Load({Version("open", {R"("x1","x2",)"})});
    MuscPackVersion::SetOpenneingMusicPackVersion("open", "p0");
    EXPECT_EQ(MuscPackVersion::mOpenningMusicPackVersion(), "open");
    EXPECT_EQ(MuscPackVersion::GetID(0), "x1");
    EXPECT_EQ(MuscPackVersion::GetID(2), "");
    EXPECT_FALSE(MuscPackVersion::GetID(3)) << "the count is past the end";
    EXPECT_FALSE(MuscPackVersion::GetID(-1));
    EXPECT_TRUE(log.Contains("open:p0"));

    // Opening an unknown pack replaces the opened list with none; the songs of p0 do not linger.
    MuscPackVersion::SetOpenneingMusicPackVersion("open", "p9");
    EXPECT_FALSE(MuscPackVersion::mOpennengMusciIDs());
    EXPECT_FALSE(MuscPackVersion::GetID(0));
}

// Loading is not undone at a fault: versions completed before it stay. In the case with the pack
// 7, the first "bad" is whole and is kept, and the second is dropped, hence 1.
TEST_F(MusicPackTest, AResourceThatIsNoPackListIsAClearErrorAndLoadsNothingOfIt) {
    struct Case {
        const char* name;
        std::string text;
        int loaded;  // versions of "bad" loaded before the fault
    };
    const std::vector<Case> cases{
        {"not JSON", R"({"data": [)", 0},
        {"no data", R"({"versions": []})", 0},
        {"data not an array", R"({"data": {"version": "bad"}})", 0},
        {"a version not an object", R"({"data": ["bad"]})", 0},
        {"a pack list not an array", R"({"data": [{"version": "bad", "packList": "p0"}]})", 0},
        {"a pack not an object",
         R"({"data": [)" + Version("bad", {"a"}) + R"(, {"version": "bad", "packList": [7]}]})", 1},
        {"a member not text",
         R"({"data": [{"version": "bad", "packList": [{"packID": "p0", "contentID": ["a"]}]}]})", 0},
        {"nested too deep", R"({"data": )" + std::string(40, '[') + std::string(40, ']') + "}", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Versions named "bad" pile up over the cases, so the difference is checked and not the
        // total.
        const int before = Count("bad");
        LogCapture caught;
        Resource(c.text);
        MusicPackManager::Init();
        ASSERT_EQ(caught.errors.size(), 1u);
        EXPECT_NE(caught.errors[0].find("music packs:"), std::string::npos) << caught.errors[0];
        EXPECT_EQ(Count("bad"), before + c.loaded);
    }
    LogCapture caught;
    std::filesystem::remove(temp / "assets/Resources/interface.json");
    MusicPackManager::Init();
    EXPECT_TRUE(caught.Contains("\"interface\" is missing"));
}

// The request is sent only when an address is set, and its answer adds no versions. The answer
// does set the success flag, which GetMusicPackInfo obeys and Init does not.
TEST_F(MusicPackTest, TheServersAnswerIsOnlyLoggedAndAFailureStopsTheNextLoad) {
    MusicPackManager::UseSettings(SettingsOf({}));
    MusicPackManager::RequestInfoFormServer();
    EXPECT_TRUE(http->sent.empty()) << "no address, no request";

    MusicPackManager::UseSettings(SettingsOf({{"MusicPackInfoUrl", "http://packs.test/info"}}));
    MusicPackManager::RequestInfoFormServer();
    ASSERT_EQ(http->sent.size(), 1u);
    EXPECT_EQ(http->Request(0).url, "http://packs.test/info");
    http->AnswerOk(0, R"({"head":{"code":200,"msg":"success"},"data":{"packs":"new"}})");
    Frames();
    EXPECT_TRUE(MusicPackManager::IsRequestSuccessful());
    EXPECT_TRUE(log.Contains(R"(请求曲包信息:{"packs":"new"})"));

    MusicPackManager::RequestInfoFormServer();
    // The HTTP answer itself succeeds; the code 500 in its head is what makes the request count as
    // failed.
    http->AnswerOk(1, R"({"head":{"code":500,"msg":"fail"},"data":null})");
    Frames();
    EXPECT_FALSE(MusicPackManager::IsRequestSuccessful());
    Resource(R"({"data": [)" + Version("after-failure", {"a"}) + "]}");
    // The resource is valid and already written, so the count of 0 shows that the failed request
    // stopped the load.
    MusicPackManager::GetMusicPackInfo();
    EXPECT_TRUE(log.Contains("资源加载失败"));
    EXPECT_EQ(Count("after-failure"), 0);
    MusicPackManager::Init();  // a load of its own asks no server first
    EXPECT_EQ(Count("after-failure"), 1);
}

}  // namespace
