/*
 * Plays a short chart with a timing offset and checks the list PlayTiming builds from the
 * session's judgements. Begin clears the list and takes over the offset, then Add is called for
 * each judgement as the signal sends it. Heads are kept with their chart time, hold ends are not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/play/PlayTiming.h"

namespace {

using play::Grade;
using play::InputKind;
using play::NoteKind;

TEST(PlayTiming, KeepsEveryHeadAtItsChartTimeAndNoHoldBody) {
    play::Chart chart;
    chart.notes = {{1000, 1, NoteKind::Tap, 1000},
                   {1500, 2, NoteKind::Hold, 2500},
                   {2000, 3, NoteKind::Tap, 2000},
                   {3000, 4, NoteKind::Flick, 3000}};
    chart.lengthMs = 5000;
    play::Scoreboard board;
    play::PlaySession session(chart, {.timingOffsetMs = 20}, board);
    play::PlayTiming timing;
    timing.judgements.push_back({});  // a play before: gone at Begin
    // Begin comes before the connection and before any input, so the leftover entry is gone when
    // the first judgement arrives.
    timing.Begin(session);
    session.judged.Connect([&](const play::JudgedNote& judged) { timing.Add(session, judged); });
    // With the timing at +20 every note arrives 20 ms later than its chart time.
    for (const play::InputEvent& event : std::vector<play::InputEvent>{{1.000, 1, InputKind::Down},
                                                                       {1.600, 2, InputKind::Down},
                                                                       {2.600, 2, InputKind::Up},
                                                                       {3.015, 4, InputKind::Flick}})
        session.Feed(event);
    session.AdvanceTo(5);

    EXPECT_EQ(timing.timingOffsetMs, 20);
    struct Expected {
        double timeMs;
        float errorMs;
        Grade grade;
    };
    // Times are the chart's, not the arrivals: the first note is listed at 1000 though it arrives
    // at 1020, and the press at 1.000 is therefore 20 ms early. The missed tap stands with an
    // error of 0. Five judgements are made but four are listed, because the hold's end is left
    // out.
    const Expected expected[] = {{1000, -20, Grade::Perfect},
                                 {1500, 80, Grade::Cool},
                                 {2000, 0, Grade::Miss},
                                 {3000, -5, Grade::Perfect}};
    ASSERT_EQ(timing.judgements.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(timing.judgements[i].timeMs, expected[i].timeMs) << i;
        EXPECT_NEAR(timing.judgements[i].errorMs, expected[i].errorMs, 1e-3) << i;
        EXPECT_EQ(timing.judgements[i].grade, expected[i].grade) << i;
    }
    // Errors has to go by the grade. The miss stores 0, which taken as an error would look like a
    // perfectly timed hit. What remains is -20, 80 and -5.
    const std::vector<float> errors = timing.Errors();
    ASSERT_EQ(errors.size(), 3u) << "a miss has no error";
    EXPECT_NEAR(errors[1], 80, 1e-3);
}

}  // namespace
