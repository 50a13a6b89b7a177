// Energy in the main scene: the periods credited for the time away when it opens, and
// the once-a-second countdown that credits one unit at the end of each period.

#include <ctime>

#include "MainSceneFixture.h"
#include "game/library/MainSceneScriptController.h"
#include "game/player/TimeTool.h"

namespace {

// Checks that energy comes back at one unit per 600 seconds up to five, both when the scene opens
// and while it runs. The tests set up the player and any period start before Open(), because the
// credit for time away is worked out as the scene comes up. The fixture's manual clock supplies
// the present, and Stamp() gives the text form in which a period start is stored. In the case
// table a null countdown skips the text check.
struct StartCase {
    const char* name;
    int energy;
    bool stored;     // a period start is stored
    int secondsAgo;  // since it
    int energyAfter;
    int periodMoved;  // seconds the stored start moved on; -1: cleared
    bool timerShown;
    const char* countdown;  // the timer's text once the scene is up
};

class EnergyAtStart : public MainSceneFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(EnergyAtStart, CreditsWholePeriodsUpToFive) {
    const StartCase& c = GetParam();
    Player(c.energy);
    const Clock::time_point start = now - std::chrono::seconds(c.secondsAgo);
    if (c.stored) PlayerLocalData::energyTimeCount(Stamp(start));
    Open();
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), c.energyAfter);
    EXPECT_EQ(Text("home_ui_top_bg/energy_bg/text_energy_num"), std::to_string(c.energyAfter) + "/5");
    if (c.periodMoved < 0) {
        EXPECT_EQ(PlayerLocalData::energyTimeCount(), "");
    } else {
        EXPECT_EQ(PlayerLocalData::energyTimeCount(), Stamp(start + std::chrono::seconds(c.periodMoved)));
    }
    EXPECT_EQ(Showing("home_ui_top_bg/img_energyTime_bg"), c.timerShown);
    if (c.countdown) {
        EXPECT_EQ(Text("home_ui_top_bg/img_energyTime_bg/text_energy_time"), c.countdown);
    }
}

// After 1250 s two whole periods (1200 s) count. From 2 energy that gives 4, and 50 s of the next
// period are used, leaving 550 s, or 09:10. From 4 the total is held at five and the start is
// cleared. A start 100 s in the future credits nothing and leaves 700 s, or 11:40.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnergyAtStart,
    ::testing::Values(StartCase{"TwoPeriodsClampedToOne", 4, true, 1250, 5, -1, false, nullptr},
                      StartCase{"TwoPeriodsCredited", 2, true, 1250, 4, 1200, true, "09:10"},
                      StartCase{"NotYetAPeriod", 3, true, 599, 3, 0, true, "00:01"},
                      StartCase{"ClockSetBackCreditsNothing", 3, true, -100, 3, 0, true, "11:40"},
                      StartCase{"FullShowsNoTimer", 5, false, 0, 5, -1, false, nullptr},
                      StartCase{"AboveFullLeftAlone", 6, false, 0, 6, -1, false, nullptr}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(MainSceneFixture, NoStoredPeriodStartsOneNow) {
    Player(2);
    Open();
    EXPECT_EQ(PlayerLocalData::energyTimeCount(), Stamp(now));
    EXPECT_EQ(Text("home_ui_top_bg/img_energyTime_bg/text_energy_time"), "10:00");
}

// Call this after Open(): the object it looks up and dereferences comes with the scene.
MainSceneScriptController& Controller() {
    return *engine::Find("MainSceneController")->GetComponent<MainSceneScriptController>();
}

TEST_F(MainSceneFixture, TheTickCreditsOneUnitAtTheEndOfThePeriod) {
    Player(3);
    PlayerLocalData::energyTimeCount(Stamp(now - std::chrono::seconds(599)));
    Open();
    ASSERT_EQ(Text("home_ui_top_bg/img_energyTime_bg/text_energy_time"), "00:01");
    struct Tick {
        int energy;
        const char* countdown;
    };
    // The tick that reaches 600 s credits the unit and still reads 00:00; the new period shows
    // from the next tick on. No frame is stepped here, so the scene's own ticks cannot add to
    // these calls.
    for (const Tick& tick : {Tick{4, "00:00"}, Tick{4, "09:59"}, Tick{4, "09:58"}}) {
        now += std::chrono::seconds(1);
        Controller().SetTimeText();
        EXPECT_EQ(PlayerLocalData::PlayerEnergy(), tick.energy);
        EXPECT_EQ(Text("home_ui_top_bg/img_energyTime_bg/text_energy_time"), tick.countdown);
    }
    EXPECT_EQ(Text("home_ui_top_bg/energy_bg/text_energy_num"), "4/5");
    EXPECT_EQ(PlayerLocalData::energyTimeCount(), Stamp(now - std::chrono::seconds(2)));
}

TEST_F(MainSceneFixture, TheSceneTicksOnceASecondAndStopsAtFive) {
    Player(4);
    // Two seconds of the period are left. Run() adds 16,666 whole microseconds a frame, so 120
    // frames make 1.99992 s, just short of them; running past the third tick keeps the result
    // clear of that rounding.
    PlayerLocalData::energyTimeCount(Stamp(now - std::chrono::seconds(598)));
    Open();
    // The ticks fall a second apart from the scene's start: the third is at 3 s, give or take a frame.
    Run(3.5);
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 5);
    EXPECT_EQ(Text("home_ui_top_bg/energy_bg/text_energy_num"), "5/5");
    EXPECT_EQ(PlayerLocalData::energyTimeCount(), "");
    EXPECT_FALSE(Showing("home_ui_top_bg/img_energyTime_bg"));
    // Longer than one 600 s period, so a countdown still running at five would show up as a sixth
    // unit.
    Run(700);  // nothing more comes back
    EXPECT_EQ(PlayerLocalData::PlayerEnergy(), 5);
}

TEST_F(MainSceneFixture, ANewPlayerGetsTheFirstRunValuesShown) {
    // Player() is left out on purpose: it would set isFirstPlay to 1 itself, the value that here
    // has to come from the scene's start.
    Open();
    EXPECT_EQ(PlayerLocalData::isFirstPlay(), 1);
    EXPECT_EQ(Text("home_ui_top_bg/energy_bg/text_energy_num"), "5/5");
    EXPECT_EQ(Text("home_ui_top_bg/gold_bg/text_gold_num"), "0");
    EXPECT_EQ(Text("home_ui_top_bg/star_bg/text_star_num"), "0");
}

TEST(TimeTool, UnixTimeIsShownInLocalTime) {
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    EXPECT_EQ(DateTimeText::Format(TimeTool::GetUnixDateTime(0)), "1970-01-01 08:00:00+08:00");
    EXPECT_EQ(DateTimeText::Format(TimeTool::GetUnixDateTime(86400 + 3600)), "1970-01-02 09:00:00+08:00");
}

}  // namespace
