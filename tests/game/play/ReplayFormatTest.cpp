/*
 * Checks that a play::Replay survives being written and read, and that ReplayFormat::Read turns
 * down bad input with a message that names the fault. Sample builds one filled-in replay, File and
 * Json turn it into bytes, Read takes either form back, and ExpectSame compares the two. The other
 * tests skip the writer and feed Read hand-made JSON text, so they pin down the format itself:
 * which members may be left out, how odd but valid layouts read, and which limits on size and
 * count apply. A reading carries either a replay or an error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/Gzip.h"
#include "game/play/ReplayFormat.h"

namespace {

using play::InputKind;
using play::InputOutcome;
using play::ReplayFormat;

// 64 characters is the length of a SHA-256 written in hex, and 'a' is a hex digit, so the reader
// accepts it as a chart hash; the refusal test shows that "abc" is not accepted.
const std::string Hash(64, 'a');

// The values are picked to expose loss in writing or reading: numbers at the edge of their type,
// fractions that need full precision, and optional parts both present and absent.
play::Replay Sample() {
    play::Replay replay;
    replay.chart = {Hash, "fb01h", "hard"};
    replay.settings = {.timingOffsetMs = -12, .scrollSpeed = 1.5, .rate = 1};
    // This is 2^64 - 1, the largest 64-bit unsigned value. A seed that passed through a double
    // would come back rounded to 2^64, so the round trip proves that it is kept as a whole number.
    replay.seed = 18446744073709551615ull;
    replay.player = "42";
    replay.date = "2027-01-02T05:30:26Z";
    replay.life = 20;
    replay.revives = {{61234.5, 10}};
    // A time with no exact binary form: it returns unchanged only if enough decimal digits are
    // written to identify the same double.
    replay.endMs = 90016.66666666667;
    // The first time is 1000 + 1/1024, exact in binary but needing ten decimal places in text. The
    // second event has the outcome None and the third has no outcome at all; these are different
    // states, and both must survive.
    replay.events = {{1000.0009765625, 1, InputKind::Down, InputOutcome::Perfect},
                     {1050, 1, InputKind::Up, InputOutcome::None},
                     {2000, 4, InputKind::Flick, std::nullopt}};
    replay.figures = play::ReplayFigures{.score = 815,
                                         .perfect = 2,
                                         .maxCombo = 2,
                                         .errorMeanMs = 0.5,
                                         .errorsMs = {0.0009765625f, 1},
                                         .completed = true};
    return replay;
}

// Here a is the replay that was read and b the expected one. Both must hold at least one revive,
// since the first is compared by index. A failed ASSERT leaves only this helper, so the calling
// test carries on with its next form.
void ExpectSame(const play::Replay& a, const play::Replay& b) {
    EXPECT_EQ(a.chart.hash, b.chart.hash);
    EXPECT_EQ(a.chart.songId, b.chart.songId);
    EXPECT_EQ(a.chart.difficulty, b.chart.difficulty);
    EXPECT_EQ(a.settings.timingOffsetMs, b.settings.timingOffsetMs);
    EXPECT_EQ(a.settings.scrollSpeed, b.settings.scrollSpeed);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.player, b.player);
    EXPECT_EQ(a.date, b.date);
    EXPECT_EQ(a.life, b.life);
    ASSERT_EQ(a.revives.size(), b.revives.size());
    EXPECT_EQ(a.revives[0].timeMs, b.revives[0].timeMs);
    EXPECT_EQ(a.revives[0].life, b.revives[0].life);
    EXPECT_EQ(a.endMs, b.endMs);
    // The sizes must agree before the loop, which indexes both lists by the length of a; a shorter
    // b would be read past its end.
    ASSERT_EQ(a.events.size(), b.events.size());
    for (std::size_t i = 0; i < a.events.size(); ++i) {
        EXPECT_EQ(a.events[i].timeMs, b.events[i].timeMs) << i << ": times are kept to the last bit";
        EXPECT_EQ(a.events[i].lane, b.events[i].lane);
        EXPECT_EQ(a.events[i].kind, b.events[i].kind);
        EXPECT_EQ(a.events[i].outcome, b.events[i].outcome);
    }
    EXPECT_EQ(a.figures, b.figures);
}

TEST(ReplayFormat, AReplayReadsBackTheSameFromItsPackedFileAndFromPlainJson) {
    const play::Replay replay = Sample();
    const std::string file = ReplayFormat::File(replay);
    EXPECT_TRUE(Gzip::Looks(file));
    // Read gets no hint of which form it is given, so this loop also shows that it tells packed
    // bytes from plain JSON by their content.
    for (const std::string& bytes : {file, ReplayFormat::Json(replay)}) {
        play::ReplayReading reading = ReplayFormat::Read(bytes);
        // Stops before the empty optional is dereferenced below and prints the reader's own
        // reason.
        ASSERT_TRUE(reading.replay) << reading.error;
        ExpectSame(*reading.replay, replay);
    }
}

// Members left out take defaults: seed 0, the scoreboard's starting life and a timing offset of 0,
// while the end time and the figures stay empty rather than zero.
TEST(ReplayFormat, AHandWrittenReplayNeedsOnlyItsChartAndEvents) {
    const std::string text = R"({"format":"fourbeat-replay","version":1,
        "chart":{"hash":")" + Hash +
                             R"(","songId":"fb00e"},
        "events":[[1030,1,"down"],[1100.25,1,"up"]]})";
    play::ReplayReading reading = ReplayFormat::Read(text);
    ASSERT_TRUE(reading.replay) << reading.error;
    const play::Replay& replay = *reading.replay;
    EXPECT_EQ(replay.seed, 0u);
    EXPECT_EQ(replay.life, play::Scoreboard::StartingLife);
    EXPECT_EQ(replay.settings.timingOffsetMs, 0);
    EXPECT_FALSE(replay.endMs);
    EXPECT_FALSE(replay.figures);
    ASSERT_EQ(replay.events.size(), 2u);
    EXPECT_EQ(replay.events[1].timeMs, 1100.25);
    // An event of three elements has no outcome, which is not the same as one whose fourth element
    // is "none".
    EXPECT_FALSE(replay.events[1].outcome);
}

// Events are read as the document is parsed; documents that are JSON all the same but unlike
// what the game writes read as JSON says.
TEST(ReplayFormat, EventsReadAlikeHoweverTheDocumentIsLaidOut) {
    // Ends in a comma inside an open object, so each case that uses it goes on with further
    // members and supplies the closing brace.
    const std::string head =
        R"({"format":"fourbeat-replay","version":1,"chart":{"hash":")" + Hash + R"(","songId":"s"},)";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::pair<double, int>> events;  // time, lane
    };
    // The nested and the repeated "events" matter most: a reader that picks events up while
    // parsing must take only those of the top-level object, and must drop the first list when a
    // second one arrives, so [[1,1,"down"]] then [[2,3,"up"]] leaves one event at 2 in lane 3.
    const Case cases[] = {
        {"whole times, spaces",
         head + R"( "events" : [ [ 1000 , 2 , "down" ] , [1050,2,"up","none"] ] })",
         {{1000, 2}, {1050, 2}}},
        {"\"events\" twice: the last counts",
         head + R"("events":[[1,1,"down"]],"events":[[2,3,"up"]]})",
         {{2, 3}}},
        {"\"events\" inside another member",
         head + R"("settings":{"events":[[5,1,"down"]]},"events":[[7,4,"flick"]]})",
         {{7, 4}}},
        {"none", head + R"("events":[]})", {}},
        {"times with an exponent and a negative zero",
         head + R"("events":[[1.5e3,1,"down"],[-0,2,"up"]]})",
         {{1500, 1}, {0, 2}}},
        {"an escaped text elsewhere",
         head + R"("player":"a\"b\u00e9","events":[[9,3,"flick","none"]]})",
         {{9, 3}}},
        {"events before the chart",
         R"({"events":[[3,2,"up"]],"format":"fourbeat-replay","version":1,"chart":{"hash":")" + Hash +
             R"(","songId":"s"}})",
         {{3, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const play::ReplayReading reading = ReplayFormat::Read(c.text);
        ASSERT_TRUE(reading.replay) << reading.error;
        ASSERT_EQ(reading.replay->events.size(), c.events.size());
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            // Negative zero compares equal to 0, so the -0 case passes whichever sign the reader
            // keeps.
            EXPECT_EQ(reading.replay->events[i].timeMs, c.events[i].first);
            EXPECT_EQ(reading.replay->events[i].lane, c.events[i].second);
        }
    }
    // A fault after well-formed events is named as it is without them.
    const play::ReplayReading late = ReplayFormat::Read(head + R"("events":[[1,1,"down"]],"life":0})");
    EXPECT_FALSE(late.replay);
    EXPECT_NE(late.error.find("\"life\""), std::string::npos) << late.error;
}

// Each case breaks one rule and gives a fragment that the error must contain, so the wording
// around it may change freely. Event numbers in the messages count from 1: in
// [[1,1,"down"],[2,1.5,"up"]] the fractional lane belongs to event 2.
TEST(ReplayFormat, ABadDocumentIsRefusedWithItsFaultNamed) {
    const std::string head =
        R"({"format":"fourbeat-replay","version":1,"chart":{"hash":")" + Hash + R"(","songId":"s"},)";
    struct Case {
        std::string text;
        const char* fault;
    };
    const Case cases[] = {
        {"not json", "replay:"},
        {"[1,2]", "not an object"},
        {R"({"format":"other","version":1})", "\"format\""},
        {R"({"format":"fourbeat-replay","version":2})", "version 2 is not supported"},
        {R"({"format":"fourbeat-replay","version":1,"chart":{"hash":"abc","songId":"s"},"events":[]})",
         "SHA-256"},
        {head + R"("events":[[1,5,"down"]]})", "event 1 lane is out of range"},
        {head + R"("events":[[1,1,"tap"]]})", "the kind is not"},
        {head + R"("events":[[1,1,"down","great"]]})", "the outcome"},
        {head + R"("events":[[1e300,1,"down"]]})", "event 1 time is out of range"},
        {head + R"("events":[[1,1]]})", "event 1 is not"},
        {head + R"("events":[[1,1,"down"],[2,1.5,"up"]]})", "event 2 lane is not a whole number"},
        {head + R"("events":[[1,1,"down"],{"t":1}]})", "event 2 is not"},
        {head + R"("events":[[1,1,"down",[]]]})", "the outcome"},
        {head + R"("events":[[1,1,"down"]])", "not JSON"},
        {head + R"("events":[[01,1,"down"]]})", "not JSON"},
        {head + R"("events":[[1,1,"down"]]} trailing)", "not JSON"},
        {head + R"("events":[[1,1,"down"]],"life":tru})", "not JSON"},
        {head + R"("events":{}})", "\"events\" is not an array"},
        {head + R"("seed":-1,"events":[]})", "\"seed\""},
        {head + R"("settings":{"timingOffsetMs":5000},"events":[]})", "timingOffsetMs"},
        {head + R"("life":0,"events":[]})", "\"life\""},
        {head + R"("revives":[[1]],"events":[]})", "revive"},
        {head + R"("events":[],"figures":{"score":1}})", "\"perfect\" is missing"},
        {head + R"("events":[],"figures":{"score":1,"perfect":0,"cool":0,"miss":0,"maxCombo":0,"stars":4,)"
                R"("holdTicks":0,"errorMeanMs":0,"errorStdDevMs":0,"errorsMs":[],"completed":true}})",
         "\"stars\" is out of range"},
        {head + R"("player":")" + std::string(300, 'p') + R"(","events":[]})", "too long"},
    };
    for (const Case& c : cases) {
        play::ReplayReading reading = ReplayFormat::Read(c.text);
        EXPECT_FALSE(reading.replay) << c.text;
        EXPECT_NE(reading.error.find(c.fault), std::string::npos) << c.text << "\n -> " << reading.error;
    }
}

TEST(ReplayFormat, OversizedFilesAndPackedBombsAreRefusedBeforeTheyAreRead) {
    // One byte past the limit. Spaces alone are not a JSON document either, so finding "larger
    // than" in the message shows that the size is judged first.
    const std::string huge(ReplayFormat::MaxFileBytes + 1, ' ');
    EXPECT_NE(ReplayFormat::Read(huge).error.find("larger than"), std::string::npos);
    // Small packed, far too large unpacked.
    const std::string bomb = Gzip::Pack(std::string(ReplayFormat::MaxDocumentBytes + 1, ' '));
    // The packed file has to pass the first limit, or the next check would meet the file size
    // error instead of the one for the unpacked size.
    ASSERT_LT(bomb.size(), ReplayFormat::MaxFileBytes);
    EXPECT_NE(ReplayFormat::Read(bomb).error.find("unpacks to more than"), std::string::npos);
    // The loop runs to MaxEvents inclusive and so adds one event too many, 100,001 for the limit
    // of 100,000 named in the message. Each entry ends in a comma, and the last comma is then
    // overwritten with the closing bracket.
    std::string events = "[";
    for (std::size_t i = 0; i <= ReplayFormat::MaxEvents; ++i) events += "[1,1,\"up\"],";
    events.back() = ']';
    const std::string many = R"({"format":"fourbeat-replay","version":1,"chart":{"hash":")" + Hash +
                             R"(","songId":"s"},"events":)" + events + "}";
    EXPECT_NE(ReplayFormat::Read(Gzip::Pack(many)).error.find("more than 100000 events"), std::string::npos);
}

}  // namespace
