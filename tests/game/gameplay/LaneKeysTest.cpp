// The lanes' keyboard table: D F J K hold lanes 1 to 4 and E R U I flick them, each on the
// lane's key object with the lane's own pointer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/LaneKeys.h"
#include "tests/engine/input/PointerRecorder.h"

namespace {

using ::testing::ElementsAre;

class LaneKeysTest : public ::testing::Test {
protected:
    LaneKeysTest() {
        for (int lane = 1; lane <= 4; ++lane) {
            engine::GameObject& key = engine.CreateObject("key" + std::to_string(lane));
            key.AddComponent<engine::Image>();
            engine::RectTransform& rect = engine::RectTransform::Of(key);
            rect.anchorMin = rect.anchorMax = {0, 0};
            rect.sizeDelta = {200, 200};
            rect.SetAnchoredPosition({150.0f + 250 * (lane - 1), 500});
            key.AddComponent<engine::test::PointerRecorder>(log);
            LaneKeys(router).Bind(lane, key);
        }
    }

    engine::Engine engine;
    engine::InputRouter router{engine};
    std::vector<std::string> log;
};

TEST_F(LaneKeysTest, TheKeyboardsKeysDriveTheirLanesKeys) {
    for (const char* key : {"D", "F", "J", "K"}) router.KeyDown(key);
    router.KeyDown("U");
    EXPECT_THAT(log,
                ElementsAre("Down key1 #101", "Down key2 #102", "Down key3 #103", "Down key4 #104",
                            "Down key3 #203", "BeginDrag key3 #203", "Drag key3 #203", "Drag key3 #203"));
    log.clear();
    router.KeyUp("J");
    EXPECT_THAT(log, ElementsAre("Up key3 #103", "Click key3 #103", "Exit key3 #103"));
}

TEST_F(LaneKeysTest, PressAndFlickGoThroughTheLanesKeys) {
    LaneKeys keys(router);
    keys.Press(2);
    keys.Release(2);
    keys.Flick(4);
    keys.ReleaseFlick(4);
    keys.Press(5);  // no such lane: nothing
    EXPECT_THAT(log, ElementsAre("Down key2 #102", "Up key2 #102", "Click key2 #102", "Exit key2 #102",
                                 "Down key4 #204", "BeginDrag key4 #204", "Drag key4 #204", "Drag key4 #204",
                                 "Up key4 #204", "EndDrag key4 #204", "Exit key4 #204"));
    EXPECT_EQ(LaneKeys::HoldKey(1), "D");
    EXPECT_EQ(LaneKeys::FlickKey(4), "I");
    EXPECT_EQ(LaneKeys::HoldKey(0), "");
}

TEST_F(LaneKeysTest, BindingALaneOutsideOneToFourIsLogged) {
    LogCapture logs;
    LaneKeys(router).Bind(0, *engine.Find("key1"));
    EXPECT_TRUE(logs.Contains("BindLaneKey: lane 0 is not 1 to 4"));
}

}  // namespace
