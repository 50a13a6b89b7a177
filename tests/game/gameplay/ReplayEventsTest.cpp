// A play's replay holds the inputs the player made, each once: keys, flick keys and fingers on
// the pads, through the file as it is kept.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "PlayFixture.h"
#include "game/play/ReplayFormat.h"

namespace {

using play::InputKind;

class ReplayEventsTest : public PlayFixture {
protected:
    engine::Vec2 PadCentre(int lane) {
        return engine::RectTransform::Of(*Find("Keys", "key" + std::to_string(lane))).ScreenFrame().Center();
    }
    // The lanes and kinds of the replay's events, read back from its file.
    std::vector<std::pair<int, InputKind>> FileEvents() {
        const std::optional<play::Replay> played = Notes().TakeReplay(true);
        EXPECT_TRUE(played);
        if (!played) return {};
        const play::ReplayReading reading = play::ReplayFormat::Read(play::ReplayFormat::File(*played));
        EXPECT_TRUE(reading.replay) << reading.error;
        if (!reading.replay) return {};
        std::vector<std::pair<int, InputKind>> events;
        for (const play::ReplayEvent& event : reading.replay->events)
            events.emplace_back(event.lane, event.kind);
        return events;
    }
};

TEST_F(ReplayEventsTest, EachKeyAndFingerInputIsInTheReplayOnce) {
    Play(ChartText(120, 12, {{3000, 1, 1}, {4000, 2, 2}, {5000, 3, 3, 2}, {7000, 4, 1}}));
    LaneKeys keys(input);
    RunTo(3);
    keys.Press(1);
    Step();
    keys.Release(1);
    RunTo(4);
    keys.Flick(2);
    Step();
    keys.ReleaseFlick(2);
    RunTo(5);
    keys.Press(3);
    RunTo(6);
    keys.Release(3);
    // The mouse passing over a pad, not pressed: no input.
    input.PointerMove(engine::InputRouter::MousePointer, PadCentre(4));
    Step();
    input.PointerMove(engine::InputRouter::MousePointer, PadCentre(4) + engine::Vec2{0, 900});
    RunTo(7);
    // A finger tapping the pad, then one sliding off it and lifted elsewhere: that release is
    // when it left the pad.
    input.PointerDown(TapPointer, PadCentre(4));
    Step();
    input.PointerUp(TapPointer, PadCentre(4));
    Step();
    input.PointerDown(TapPointer, PadCentre(4));
    Step();
    input.PointerMove(TapPointer, PadCentre(4) + engine::Vec2{0, 900});
    Step();
    input.PointerUp(TapPointer, PadCentre(4) + engine::Vec2{0, 900});
    RunTo(8);

    const std::vector<std::pair<int, InputKind>> want{
        {1, InputKind::Down}, {1, InputKind::Up},   {2, InputKind::Down}, {2, InputKind::Flick},
        {2, InputKind::Up},   {3, InputKind::Down}, {3, InputKind::Up},   {4, InputKind::Down},
        {4, InputKind::Up},   {4, InputKind::Down}, {4, InputKind::Up}};
    EXPECT_EQ(FileEvents(), want);
    EXPECT_EQ(Board().Scoreboard().Miss(), 0) << "the inputs played the chart";
}

}  // namespace
