// Reading song sources: what a good one yields, and a clear message for each kind of mistake.

#include <gtest/gtest.h>

#include "tools/songsynth/Arrangement.h"
#include "tools/songsynth/SongSource.h"
#include "tools/songsynth/Synth.h"

namespace songsynth {
namespace {

// One-bar patterns under a two-bar form, so each is played twice. MistakesAreNamed edits this text
// by search, so a change here must keep the fragments it looks for.
const char* const Good = R"({
  "name": "Test Tune", "artist": "Nobody", "bpm": 120, "scale": "minor", "chords": "1 4",
  "grooves": {"g": {"kick": "x... x... x... x...", "bass": "1-5- .... 8... ...."}},
  "melodies": {"m": ["1--- 3--- 5--- 8---"]},
  "form": [{"bars": 2, "groove": "g", "melody": "m", "crash": true}]
})";

TEST(SongSource, AGoodSourceSpellsOutItsEvents) {
    std::string error;
    auto song = ParseSong(Good, "test", error);
    ASSERT_TRUE(song) << error;
    EXPECT_EQ(song->TotalBars(), 2);
    // Four beats of half a second each at 120 bpm.
    EXPECT_DOUBLE_EQ(song->BarSeconds(), 2.0);
    const auto events = Arrange(*song);
    int kicks = 0, leads = 0, crashes = 0;
    for (const Event& e : events) {
        kicks += e.part == Part::Kick;
        leads += e.part == Part::Lead;
        crashes += e.part == Part::Crash;
        if (e.part == Part::Lead && e.step == 0) {
            // A digit and its dashes make one note: "1---" lasts four steps, and the bass's "1-"
            // lasts two.
            EXPECT_EQ(e.lengthSteps, 4);
            EXPECT_EQ(e.pitch, 45 + 24);  // tonic two octaves above the bass tonic
        }
        if (e.part == Part::Bass && e.step == 0) {
            EXPECT_EQ(e.lengthSteps, 2);
        }
    }
    // Four kicks and four melody notes per bar over two bars give eight of each, while the crash
    // sounds once for the whole section.
    EXPECT_EQ(kicks, 8);
    EXPECT_EQ(leads, 8);
    EXPECT_EQ(crashes, 1);
}

TEST(SongSource, MistakesAreNamed) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // Each case swaps one fragment of the good source for a faulty one and names the message
    // expected. Spaces in a pattern are not steps, which is why "x... x..." is reported as 8.
    const Case cases[] = {
        {"\"bpm\": 120", "\"bpm\": 12", "bpm must lie between 40 and 240"},
        {"\"minor\"", "\"sideways\"", "unknown scale \"sideways\""},
        {"x... x... x... x...", "x... x...", "grooves.g.kick: a pattern needs whole bars of 16 steps, got 8"},
        {"\"chords\": \"1 4\"", "\"chords\": \"1 9\"", "chords: chord degrees run from 1 to 7"},
        {"\"groove\": \"g\"", "\"groove\": \"h\"", "form: unknown groove \"h\""},
        {"\"melody\": \"m\"", "\"melody\": \"n\"", "form: unknown melody \"n\""},
        {"\"bars\": 2", "\"bars\": 0", "form: a section needs at least one bar"},
        {"\"name\": \"Test Tune\",", "", "name"},
        {"{", "[", "test:"},
    };
    for (const Case& c : cases) {
        std::string text = Good;
        // Only the first occurrence is replaced, so "{" means the outermost brace. A fragment
        // absent from the source would make replace throw std::out_of_range.
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        std::string error;
        EXPECT_FALSE(ParseSong(text, "test", error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message opens with the source's name.
        EXPECT_EQ(error.rfind("test: ", 0), 0u) << error;
    }
}

TEST(SongSource, RenderingIsRepeatable) {
    std::string error;
    auto song = ParseSong(Good, "test", error);
    ASSERT_TRUE(song);
    const auto events = Arrange(*song);
    const StereoBuffer a = RenderSong(*song, events, 1.5), b = RenderSong(*song, events, 1.5);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    // 1.5 seconds at 48000 samples per second, counted per channel.
    EXPECT_EQ(a.left.size(), 72000u);
}

}  // namespace
}  // namespace songsynth
