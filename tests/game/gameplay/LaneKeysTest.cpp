// The lanes' key table: D F J K hold lanes 1 to 4 and E R U I flick them unless rebound,
// each on the lane's key object with the lane's own pointer; rebinding swaps and is stored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/services/SqlitePreferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/LaneKeys.h"
#include "game/player/PlayerLocalData.h"
#include "tests/engine/input/PointerRecorder.h"

namespace {

using ::testing::ElementsAre;

// Stands in for the scene with four bare key objects, each bound to its lane and writing the
// pointer events it receives to one shared log. An entry gives the event, the key and the
// pointer's number.
class LaneKeysTest : public ::testing::Test {
protected:
    LaneKeysTest() {
        // Load reads the stored bindings, so the store must be in place first. It is empty here,
        // so each test starts from the defaults.
        PlayerLocalData::UsePreferences(&store);
        LaneKeys::Load();
        for (int lane = 1; lane <= 4; ++lane) {
            engine::GameObject& key = engine.CreateObject("key" + std::to_string(lane));
            key.AddComponent<engine::Image>();
            engine::RectTransform& rect = engine::RectTransform::Of(key);
            rect.anchorMin = rect.anchorMax = {0, 0};
            rect.sizeDelta = {200, 200};
            // Centres at x 150, 400, 650 and 900 with a width of 200 leave gaps of 50, so a press
            // at one key's centre cannot land on its neighbour.
            rect.SetAnchoredPosition({150.0f + 250 * (lane - 1), 500});
            key.AddComponent<engine::test::PointerRecorder>(log);
            LaneKeys(router).Bind(lane, key);
        }
    }

    // Drops the pointer to the store before the store itself is destroyed.
    ~LaneKeysTest() override { PlayerLocalData::UsePreferences(nullptr); }

    engine::MemoryPreferences store;
    engine::Engine engine;
    engine::InputRouter router{engine};
    std::vector<std::string> log;
};

TEST_F(LaneKeysTest, TheKeyboardsKeysDriveTheirLanesKeys) {
    for (const char* key : {"D", "F", "J", "K"}) router.KeyDown(key);
    // U flicks lane 3 while J still holds it. The flick has its own pointer, 203 beside 103, so
    // neither disturbs the other.
    router.KeyDown("U");
    EXPECT_THAT(log,
                ElementsAre("Down key1 #101", "Down key2 #102", "Down key3 #103", "Down key4 #104",
                            "Down key3 #203", "BeginDrag key3 #203", "Drag key3 #203", "Drag key3 #203"));
    log.clear();
    // Only the hold's pointer ends here; the flick's, still down, logs nothing.
    router.KeyUp("J");
    EXPECT_THAT(log, ElementsAre("Up key3 #103", "Click key3 #103", "Exit key3 #103"));
}

TEST_F(LaneKeysTest, PressAndFlickGoThroughTheLanesKeys) {
    LaneKeys keys(router);
    keys.Press(2);
    keys.Release(2);
    keys.Flick(4);
    // A flick ends with EndDrag and no Click, unlike the plain press above.
    keys.ReleaseFlick(4);
    keys.Press(5);  // no such lane: nothing
    EXPECT_THAT(log, ElementsAre("Down key2 #102", "Up key2 #102", "Click key2 #102", "Exit key2 #102",
                                 "Down key4 #204", "BeginDrag key4 #204", "Drag key4 #204", "Drag key4 #204",
                                 "Up key4 #204", "EndDrag key4 #204", "Exit key4 #204"));
    EXPECT_EQ(LaneKeys::HoldKey(1), "D");
    EXPECT_EQ(LaneKeys::FlickKey(4), "I");
    // Asking for the key of a lane that does not exist gives an empty name.
    EXPECT_EQ(LaneKeys::HoldKey(0), "");
}

TEST_F(LaneKeysTest, BindingALaneOutsideOneToFourIsLogged) {
    LogCapture logs;
    LaneKeys(router).Bind(0, *engine.Find("key1"));
    EXPECT_TRUE(logs.Contains("BindLaneKey: lane 0 is not 1 to 4"));
}

TEST_F(LaneKeysTest, AReboundKeyPlaysItsLaneAndTheOldKeyNoLonger) {
    LaneKeys::Assign(LaneKeys::Role::Hold, 1, "Q", &router);
    // The pad's flick has a third pointer, 402, so it is told apart from the keyboard's.
    LaneKeys::Assign(LaneKeys::Role::PadFlick, 2, "Pad y", &router);
    router.KeyDown("D");
    router.KeyDown("Pad leftshoulder");
    router.KeyDown("Q");
    router.KeyDown("Pad y");
    // D and the left shoulder, the former keys, leave no entry.
    EXPECT_THAT(log, ElementsAre("Down key1 #101", "Down key2 #402", "BeginDrag key2 #402", "Drag key2 #402",
                                 "Drag key2 #402"));
    // Press works through the key now bound to lane 1, which is Q, so Q is let go before it is
    // pressed again.
    router.KeyUp("Q");
    log.clear();
    LaneKeys(router).Press(1);  // the play's own presses follow the table too
    // The pointer is still 101: its number follows the lane and the role, not the key.
    EXPECT_THAT(log, ElementsAre("Down key1 #101"));
    EXPECT_EQ(LaneKeys::HoldKey(1), "Q");
    EXPECT_EQ(store.GetString("LaneKey_hold1"), "Q");
    EXPECT_EQ(store.GetString("LaneKey_padFlick2"), "Pad y");
}

TEST_F(LaneKeysTest, AKeyBoundElsewhereSwapsSoNoKeyIsEverOnTwoPlaces) {
    // F belongs to lane 2, so lane 2 gets D, the key lane 1 gives up, and no lane is left without
    // one.
    LaneKeys::Assign(LaneKeys::Role::Hold, 1, "F", &router);
    EXPECT_EQ(LaneKeys::HoldKey(1), "F");
    EXPECT_EQ(LaneKeys::HoldKey(2), "D");
    router.KeyDown("D");
    router.KeyUp("D");
    EXPECT_THAT(log, ElementsAre("Down key2 #102", "Up key2 #102", "Click key2 #102", "Exit key2 #102"));

    // The fixed seed makes the same 300 assignments on each run, so a failure can be repeated.
    std::mt19937 draw(7);
    const std::vector<std::string> pool{"A", "D", "E", "F", "I", "J", "K", "Q", "Pad a", "Pad x", "Space"};
    for (int i = 0; i < 300; ++i) {
        const auto role = static_cast<LaneKeys::Role>(draw() % LaneKeys::RoleCount);
        const int lane = static_cast<int>(draw() % 4) + 1;
        LaneKeys::Assign(role, lane, pool[draw() % pool.size()], &router);
        // A set drops repeats, so 16 different names over the lanes and roles prove that no key
        // serves two places. It holds views of the table's names and is therefore built anew after
        // each assignment.
        std::set<std::string_view> keys;
        for (int r = 0; r < LaneKeys::RoleCount; ++r)
            for (int l = 1; l <= 4; ++l) keys.insert(LaneKeys::Key(static_cast<LaneKeys::Role>(r), l));
        ASSERT_EQ(keys.size(), 16u) << "after assignment " << i;
    }
    // Given the router, the reset reaches the live bindings as well as the table, which the
    // presses below confirm.
    LaneKeys::ResetToDefaults(&router);
    for (int lane = 1; lane <= 4; ++lane)
        for (int r = 0; r < LaneKeys::RoleCount; ++r)
            EXPECT_EQ(LaneKeys::Key(static_cast<LaneKeys::Role>(r), lane),
                      LaneKeys::DefaultKey(static_cast<LaneKeys::Role>(r), lane));
    log.clear();
    for (const char* key : {"D", "F", "J", "K"}) router.KeyDown(key);
    EXPECT_THAT(log, ElementsAre("Down key1 #101", "Down key2 #102", "Down key3 #103", "Down key4 #104"));
}

TEST_F(LaneKeysTest, ADamagedStoredTableGivesTheDefaultsAndSaysSo) {
    // One stored table and what Load makes of it; a null logged means that no message is looked
    // for.
    struct Case {
        std::vector<std::pair<const char*, const char*>> stored;
        std::string hold1;  // read back
        std::string hold2;
        const char* logged;
    };
    // A single good key is kept beside the defaults. An unusable name falls back, and so does a
    // key bound twice, even where the clash is between a stored key and a default: F stored for
    // lane 1 meets lane 2's own F. Loading does not swap as Assign does.
    const Case cases[] = {
        {{{"LaneKey_hold1", "Q"}}, "Q", "F", nullptr},
        {{{"LaneKey_hold1", "Escape"}}, "D", "F", "the stored key of hold1 is unusable"},
        {{{"LaneKey_hold1", "Q"}, {"LaneKey_hold2", "Q"}}, "D", "F", "bind \"Q\" twice"},
        {{{"LaneKey_hold1", "F"}}, "D", "F", "bind \"F\" twice"},
    };
    for (const Case& c : cases) {
        engine::MemoryPreferences damaged;
        PlayerLocalData::UsePreferences(&damaged);
        for (const auto& [key, value] : c.stored) damaged.SetString(key, value);
        LogCapture logs;
        LaneKeys::Load();
        EXPECT_EQ(LaneKeys::HoldKey(1), c.hold1);
        EXPECT_EQ(LaneKeys::HoldKey(2), c.hold2);
        if (c.logged) {
            EXPECT_TRUE(logs.Contains(c.logged)) << c.logged;
        }
    }
    // The last damaged store is gone with its pass, so the fixture's store is put back.
    PlayerLocalData::UsePreferences(&store);
}

TEST(LaneKeysRestart, BindingsSurviveTheEndOfTheProcess) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite";
    // The bindings are made in a child process, so the parent's memory never holds them and can
    // learn them only from the file.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Never deleted, so no destructor gets a chance to write anything late.
        auto* store = new engine::SqlitePreferences(file);
        PlayerLocalData::UsePreferences(store);
        LaneKeys::Load();
        LaneKeys::Assign(LaneKeys::Role::Hold, 3, "Space");
        LaneKeys::Assign(LaneKeys::Role::Flick, 1, "D");  // swaps with hold 1
        // Leaves at once, without destructors or exit handlers, so what the parent reads must have
        // been stored by Assign itself. It also keeps the child from running on into the remaining
        // tests.
        _exit(store->IsOpen() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Both a normal exit and status 0 are needed; a child that crashed or could not open its store
    // fails here.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    engine::SqlitePreferences store(file);
    PlayerLocalData::UsePreferences(&store);
    LaneKeys::Load();
    EXPECT_EQ(LaneKeys::HoldKey(3), "Space");
    EXPECT_EQ(LaneKeys::FlickKey(1), "D");
    // Flick 1 took D from hold 1, which received E, the flick's former key. Both halves of the
    // swap were stored.
    EXPECT_EQ(LaneKeys::HoldKey(1), "E");
    // The store is local to this test, so the pointer to it is dropped first.
    PlayerLocalData::UsePreferences(nullptr);
}

}  // namespace
