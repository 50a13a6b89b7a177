// The settings layer as the main scene opens it: the controls beyond the timing offset and
// the vibration switch, each stored in the player record at once.

#include <vector>

#include "MainSceneFixture.h"
#include "game/gameplay/LaneKeys.h"
#include "game/player/ScrollPreview.h"

namespace {

// Ends in a slash so that an object's name can follow directly. It is a plain pointer, so one side
// of a + must be a std::string, hence the conversions where a literal follows.
constexpr const char* Panel = "SettingMask/Frame/SettingPanel/";

class SettingsLayerTest : public MainSceneFixture {
protected:
    // Settings that a test stores before calling this are what the panel shows when it opens, as
    // with the 3.8 of the scroll speed test. ASSERT_TRUE returns from the function it stands in,
    // so this has to stay void.
    void OpenSettings() {
        Player(5);
        Open();
        Tap("home_ui_top_bg/btn_setting");
        ASSERT_TRUE(Showing("SettingMask/Frame/SettingPanel"));
    }
    void Press(const std::string& button, int times) {
        for (int i = 0; i < times; ++i) Tap(Panel + button);
    }
    ScrollPreview& Preview() {
        return *Find(std::string(Panel) + "scroll_preview")->GetComponent<ScrollPreview>();
    }
    // The x of each note on the preview lane, nearest the line first.
    std::vector<float> NotesOnLane() {
        // Hidden notes are left out and nothing is sorted: the order is that of the preview's own
        // notes, which the position checks on xs[0] and xs[1] rely on.
        std::vector<float> xs;
        for (const engine::ObjectHandle& note : Preview().notes)
            if (note.Get()->ActiveSelf())
                xs.push_back(engine::RectTransform::Of(*note.Get()).AnchoredPosition().x);
        return xs;
    }
};

TEST_F(SettingsLayerTest, TheScrollSpeedStepsByATenthBetweenHalfAndFourTimes) {
    PlayerLocalData::ScrollSpeed(3.8);
    OpenSettings();
    EXPECT_EQ(Text(std::string(Panel) + "text_scroll_num"), "3.8\xC3\x97");
    // Two presses reach 4.0 and the other three change nothing. They are not remembered either: 34
    // steps down from 4.0 give 0.6, where counting from 4.3 would give 0.9.
    Press("btn_scroll_up", 5);
    EXPECT_DOUBLE_EQ(PlayerLocalData::ScrollSpeed(), 4.0);
    EXPECT_EQ(Text(std::string(Panel) + "text_scroll_num"), "4.0\xC3\x97");
    Press("btn_scroll_down", 34);
    EXPECT_DOUBLE_EQ(PlayerLocalData::ScrollSpeed(), 0.6);
    Press("btn_scroll_down", 3);
    EXPECT_DOUBLE_EQ(PlayerLocalData::ScrollSpeed(), 0.5);
    EXPECT_EQ(Text(std::string(Panel) + "text_scroll_num"), "0.5\xC3\x97");
}

TEST_F(SettingsLayerTest, TheRateStepsByFiveHundredthsBetweenThreeQuartersAndOneAndAHalf) {
    OpenSettings();
    EXPECT_EQ(Text(std::string(Panel) + "text_rate_num"), "1.00\xC3\x97");
    // Three steps of 0.05 take 1.00 to 0.85. Four more would reach 0.65 but stop at 0.75, and 20
    // up from there would reach 1.75 but stop at 1.5.
    Press("btn_rate_down", 3);
    EXPECT_DOUBLE_EQ(PlayerLocalData::Rate(), 0.85);
    EXPECT_EQ(Text(std::string(Panel) + "text_rate_num"), "0.85\xC3\x97");
    Press("btn_rate_down", 4);
    EXPECT_DOUBLE_EQ(PlayerLocalData::Rate(), 0.75);
    Press("btn_rate_up", 20);
    EXPECT_DOUBLE_EQ(PlayerLocalData::Rate(), 1.5);
    EXPECT_EQ(Text(std::string(Panel) + "text_rate_num"), "1.50\xC3\x97");
}

TEST_F(SettingsLayerTest, ThePreviewLaneShowsEachNoteForTheLeadOverTheSpeed) {
    PlayerLocalData::ScrollSpeed(1.0);
    OpenSettings();
    ScrollPreview& preview = Preview();
    // Notes every 0.4 s: shown at 0.1 s, the next ones are due 0.3 s, 0.7 s, ... later.
    struct Case {
        int tenthsUp;
        float leadSeconds;
        std::size_t onLane;
    };
    // The second case builds on the first: ten presses take the speed from 1.0 to 2.0 and halve
    // the lead from 2.5 s to 1.25 s. Notes due in 0.3, 0.7, 1.1, 1.5, 1.9 and 2.3 s fit the longer
    // lead, only the first three the shorter.
    for (const Case& c : {Case{0, 2.5f, 6}, Case{10, 1.25f, 3}}) {
        Press("btn_scroll_up", c.tenthsUp);
        preview.ShowAt(0.1);
        const std::vector<float> xs = NotesOnLane();
        ASSERT_EQ(xs.size(), c.onLane) << c.leadSeconds;
        // A note's distance from the line is its share of the lead: 0.3 s of 2.5 s is 0.12 of the
        // travel, of 1.25 s it is 0.24.
        EXPECT_NEAR(xs[0], preview.lineX + 0.3f / c.leadSeconds * preview.travel, 1e-3);
        EXPECT_NEAR(xs[1], preview.lineX + 0.7f / c.leadSeconds * preview.travel, 1e-3);
    }
}

TEST_F(SettingsLayerTest, AKeyIsChosenByPressingItSwapsWithItsOldPlaceAndEscapeCancels) {
    OpenSettings();
    Tap(std::string(Panel) + "btn_keys");
    ASSERT_TRUE(Showing("SettingMask/Frame/KeysPanel"));
    const std::string keys = "SettingMask/Frame/KeysPanel/";
    // Captions are read afresh on each call, so every check sees what the button shows at that
    // moment.
    auto caption = [&](int role, int lane) {
        return Text(keys + "btn_key_" + std::to_string(role) + "_" + std::to_string(lane) + "/Text");
    };
    EXPECT_EQ(caption(0, 1), "D");
    EXPECT_EQ(caption(2, 3), "Pad X");
    EXPECT_EQ(caption(3, 1), "Pad LT");

    // The tap only starts the choice, shown by the dots; the next key pressed becomes the lane's
    // key and is stored under its name in the record.
    Tap(keys + "btn_key_0_1");
    EXPECT_EQ(caption(0, 1), "...");
    input->KeyDown("Q");
    Step();
    EXPECT_EQ(caption(0, 1), "Q");
    EXPECT_EQ(PlayerLocalData::LaneKey("hold1"), "Q");

    Tap(keys + "btn_key_1_2");
    input->SendBackKey();  // cancels the choice, and closes nothing
    Step();
    EXPECT_EQ(caption(1, 2), "R");
    EXPECT_TRUE(Showing("SettingMask/Frame/KeysPanel"));

    // Lane 2 held F and takes Q from lane 1, so lane 1 gets F in return. No key ends up on two
    // lanes and no lane is left without one.
    Tap(keys + "btn_key_0_2");
    input->KeyDown("Q");  // lane 1's: the two swap
    Step();
    EXPECT_EQ(caption(0, 2), "Q");
    EXPECT_EQ(caption(0, 1), "F");

    Tap(keys + "btn_keys_reset");
    EXPECT_EQ(caption(0, 1), "D");
    EXPECT_EQ(caption(0, 2), "F");
    Tap(keys + "btn_keys_back");
    EXPECT_TRUE(Showing("SettingMask/Frame/SettingPanel"));
}

}  // namespace
