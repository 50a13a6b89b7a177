// The promotion cache: a full update of a new catalogue, single missing pictures, installed
// applications, the catalogue reader and the shuffle bag.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "PromoFixture.h"

namespace {

using TavrentTools::AppData;
using TavrentTools::PromoManager;

// Follows the promotion cache from the first download to the list of applications to show. With an
// empty cache the first refresh brings an empty list; the second comes after the pictures have
// arrived, the catalogue has been copied to the old folder and the copy has been read, so tests
// that need a filled list wait for two. The catalogue reader is tested directly on files written
// by the test, and the shuffle bag on a list sized by hand.
class PromoManagerTest : public PromoFixture {};

TEST_F(PromoManagerTest, ANewCatalogueOfThreeFetchesNinePicturesCopiesOnTheLastAndRereadsLater) {
    PromoManager& manager = BringUp();
    int refreshes = 0;
    // Added before any frame is stepped. The manager starts in the next frame, so the first
    // refresh is counted too.
    manager.refresh.AddListener([&] { ++refreshes; });
    // The catalogue reaches the old folder only after the last picture, so its presence there
    // marks a finished update.
    ASSERT_TRUE(StepUntil([&] { return std::filesystem::exists(Old("Game.xml")); }));
    const double copiedAt = engine.GetTime().time;
    // Three games with an icon, a gif and a banner each.
    EXPECT_EQ(PictureRequests(), 9);
    EXPECT_EQ(manager.downloadCount, 9);
    EXPECT_FALSE(manager.isNewDownload);
    EXPECT_TRUE(std::filesystem::exists(Old("com.example.stack_banner_.bytes")));
    EXPECT_TRUE(manager.appList.empty());  // the first start found an empty cache
    EXPECT_EQ(refreshes, 1);

    ASSERT_TRUE(StepUntil([&] { return refreshes == 2; }));
    // The small tolerance absorbs rounding in the summed time. The upper bound allows one and a
    // half frames of a sixtieth of a second, as the reread can only happen on a frame.
    EXPECT_GE(engine.GetTime().time - copiedAt, PromoManager::RereadSeconds - 1e-9);
    EXPECT_LT(engine.GetTime().time - copiedAt, PromoManager::RereadSeconds + 1.5 / 60);
    EXPECT_TRUE(log.Contains("调用刷新数据1"));
    ASSERT_EQ(manager.appList.size(), 3u);
    EXPECT_EQ(manager.appList[1].name, "Pocket Pianist");
    EXPECT_EQ(manager.appList[1].description, "About Pocket Pianist");
    EXPECT_EQ(manager.appList[1].appId, "com.example.piano");
    EXPECT_EQ(manager.appList[1].gifPath, Old("com.example.piano_gif_.bytes").string());
    EXPECT_EQ(manager.appList[1].iconPath, Old("com.example.piano_icon_.bytes").string());
    EXPECT_EQ(PictureRequests(), 9);  // every picture is in the cache now
}

TEST_F(PromoManagerTest, ACurrentCacheFetchesNothingButItsMissingPictures) {
    PromoManager& manager = BringUp();
    int refreshes = 0;
    manager.refresh.AddListener([&] { ++refreshes; });
    ASSERT_TRUE(StepUntil([&] { return refreshes == 2; }));
    // The cache is complete at this point, so this gif is the only thing left to fetch.
    std::filesystem::remove(Old("com.example.bubbles_gif_.bytes"));

    // Checks the server's catalogue and reads the cached one again by hand, without a second
    // start.
    manager.DownloadXML();
    manager.ParseOldPathXml();
    ASSERT_TRUE(StepUntil([&] { return std::filesystem::exists(Old("com.example.bubbles_gif_.bytes")); }));
    // Nine from the full update and one for the removed gif, which has therefore been requested
    // twice.
    EXPECT_EQ(PictureRequests(), 10);
    EXPECT_EQ(server.Requests("/p/com.example.bubbles.gif"), 2);
    EXPECT_TRUE(log.Contains("调用刷新数据2"));
    // The condition is never true, so this just runs 30 more frames and its result is ignored.
    // Late or repeated requests would appear in the count below.
    StepUntil([] { return false; }, 30);
    EXPECT_EQ(PictureRequests(), 10);
    EXPECT_FALSE(manager.isNewDownload);
}

TEST_F(PromoManagerTest, AnInstalledApplicationIsNotShown) {
    // The flag false marks a user application; a system entry would not count as installed. It is
    // set before the manager starts, so the reread list already leaves the game out.
    host->packages = std::vector<engine::InstalledPackage>{{"com.example.stack", false}};
    PromoManager& manager = BringUp();
    int refreshes = 0;
    manager.refresh.AddListener([&] { ++refreshes; });
    ASSERT_TRUE(StepUntil([&] { return refreshes == 2; }));
    ASSERT_EQ(manager.appList.size(), 2u);
    EXPECT_EQ(manager.appList[0].packageName, "com.example.bubbles");
    EXPECT_EQ(manager.appList[1].packageName, "com.example.piano");
    EXPECT_TRUE(log.Contains("删除Sky Stack"));
}

// `inner` inside `depth` nested elements.
std::string Nest(int depth, const std::string& inner) {
    // Built with loops, so the depth costs no stack here. Nest(2, "x") gives "<a><a>x</a></a>".
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<a>";
    xml += inner;
    for (int i = 0; i < depth; ++i) xml += "</a>";
    return xml;
}

TEST_F(PromoManagerTest, TheCatalogueReaderTakesNestedGiftsAndStopsAtAFaultOrTooDeep) {
    struct Case {
        const char* name;
        std::string xml;
        std::vector<std::string> packages;
        bool logged;
    };
    const std::string gift = Catalogue({games[0]});
    // The 7 is the length of the closing tag, so the cut runs from the opening tag through the end
    // of the element.
    const std::string one = gift.substr(gift.find("<gift>"), gift.find("</gift>") + 7 - gift.find("<gift>"));
    const std::string second = Catalogue({games[1]});
    const std::string two =
        second.substr(second.find("<gift>"), second.find("</gift>") + 7 - second.find("<gift>"));
    // A fault in the markup or a missing child ends the reading but keeps the gifts before it; the
    // cut at 60 characters falls inside the second gift's info text. A bad package name drops only
    // its own gift, and the next is still read. Nesting that is too deep gives nothing at all, not
    // even the sound gift that follows. The replaced lengths, 19 and 12, are those of the package
    // and the title.
    const Case cases[] = {
        {"Nested",
         "<root><a>" + one + "</a><b><c>" + two + "</c></b></root>",
         {"com.example.bubbles", "com.example.piano"},
         false},
        {"CutShort", "<gifts>" + one + two.substr(0, 60), {"com.example.bubbles"}, true},
        {"MissingChild",
         "<gifts>" + one + "<gift><title>x</title></gift>" + two + "</gifts>",
         {"com.example.bubbles"},
         true},
        {"BadPackage",
         "<gifts>" + std::string(one).replace(one.find("com.example.bubbles"), 19, "../../evil") + two +
             "</gifts>",
         {"com.example.piano"},
         true},
        {"Empty", "", {}, true},
        {"TooDeep",
         "<gifts>" + std::string(one).replace(one.find("Bubble Orbit"), 12, Nest(200000, "x")) + two +
             "</gifts>",
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so that an error from an earlier row cannot satisfy this one.
        log.errors.clear();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is parsed.
        std::ofstream(data / "catalogue.xml") << c.xml;
        std::vector<std::string> packages;
        for (const AppData& app : PromoManager::ParseXml((data / "catalogue.xml").string()))
            packages.push_back(app.packageName);
        EXPECT_EQ(packages, c.packages);
        EXPECT_EQ(!log.errors.empty(), c.logged);
    }
    EXPECT_TRUE(PromoManager::ParseXml((data / "missing.xml").string()).empty());
}

TEST_F(PromoManagerTest, TheCatalogueReaderTakesAtMostItsLimitOfGiftsFromARegularFile) {
    std::vector<Game> many;
    // The count has to stay above MaxGifts, or the limit would not be reached. Names count from 0,
    // so the last gift kept is numbered MaxGifts - 1.
    for (int i = 0; i < 3000; ++i)
        many.push_back({"Game " + std::to_string(i), "com.example.g" + std::to_string(i), ""});
    std::ofstream(data / "catalogue.xml") << Catalogue(many);
    const std::vector<AppData> apps = PromoManager::ParseXml((data / "catalogue.xml").string());
    ASSERT_EQ(apps.size(), PromoManager::MaxGifts);
    EXPECT_EQ(apps.back().packageName, "com.example.g" + std::to_string(PromoManager::MaxGifts - 1));
    EXPECT_FALSE(log.errors.empty());

    // Neither waits for a writer nor reads without end.
    ASSERT_EQ(mkfifo((data / "fifo.xml").c_str(), 0600), 0);
    // The link leads to a device that never reports an end of file, so the reader must give up
    // without reading to the end.
    std::filesystem::create_symlink("/dev/zero", data / "zero.xml");
    for (const char* name : {"fifo.xml", "zero.xml"}) {
        log.errors.clear();
        EXPECT_TRUE(PromoManager::ParseXml((data / name).string()).empty()) << name;
        EXPECT_FALSE(log.errors.empty()) << name;
    }
}

TEST(PromoShuffleBagTest, EachPositionOncePerCycleWithTheLastOneLast) {
    engine::Engine engine;
    PromoManager& manager = engine.CreateObject("Promo").AddComponent<PromoManager>();
    // Zero is also a valid position, so a caller has to check for an empty list before using the
    // answer as an index.
    EXPECT_EQ(manager.GetAppIndex(), 0);  // an empty list
    // Only the number of entries matters to the bag, so default ones will do.
    manager.appList.resize(4);
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        manager.random.Seed(seed);
        for (int cycle = 0; cycle < 5; ++cycle) {
            std::vector<int> drawn;
            for (int i = 0; i < 4; ++i) drawn.push_back(manager.GetAppIndex());
            // The first three may come in any order, such as 2, 0, 1, but position 3 closes each
            // cycle. Sorting the draws then shows that none was repeated or left out.
            EXPECT_EQ(drawn.back(), 3) << seed << " " << cycle;
            std::sort(drawn.begin(), drawn.end());
            EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3})) << seed << " " << cycle;
            EXPECT_EQ(manager.appIndex, 3);
        }
    }
}

TEST_F(PromoManagerTest, AShorterListStartsTheBagAgain) {
    PromoManager& manager = BringUp();
    int refreshes = 0;
    manager.refresh.AddListener([&] { ++refreshes; });
    ASSERT_TRUE(StepUntil([&] { return refreshes == 2; }));
    // One draw leaves the bag partway through a cycle of three, so it still holds positions that
    // the shorter list will not have.
    manager.GetAppIndex();
    // Written straight over the cached catalogue, so the next read finds one gift without asking
    // the server.
    std::ofstream(Old("Game.xml")) << Catalogue({games[0]});
    manager.ParseOldPathXml();
    ASSERT_EQ(manager.appList.size(), 1u);
    // With one entry only position 0 is valid; a 1 or 2 left from the old cycle would be out of
    // range.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(manager.GetAppIndex(), 0);
}

}  // namespace
