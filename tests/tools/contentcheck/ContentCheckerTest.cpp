// The checker passes the shipped content, and names the fault in each broken fixture.

#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>

#include "FileText.h"
#include "TempFolder.h"
#include "tools/contentcheck/ContentChecker.h"
#include "tools/songsynth/OggWriter.h"

namespace contentcheck {
namespace {

namespace fs = std::filesystem;

// A cover of one shape in two colours: a disc at (x, y) on a plain ground.
bool DrawCover(const fs::path& file, double x, double y, double red, double green, double blue) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 256, 256);
    cairo_t* cr = cairo_create(surface);
    // The ground takes the disc's channels in rotated order, so a disc of 0.9, 0.5, 0.1 lies on a
    // ground of 0.1, 0.9, 0.5. One colour argument therefore recolours the whole cover, and the
    // disc stands out as long as the three values differ.
    cairo_set_source_rgb(cr, blue, red, green);
    cairo_paint(cr);
    // The end angle is just over two pi, which closes the disc.
    cairo_arc(cr, x, y, 50, 0, 6.2832);
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_fill(cr);
    // The context holds its own reference to the surface, so both must be released; the surface
    // stays valid for the PNG write until its own destroy.
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

// One problem per line, used both as the failure message and as the text that the fault cases
// search.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

// Runs on the real assets in the source tree, so a content change can fail this test without any
// code change.
TEST(ContentChecker, ShippedContentIsWhole) {
    const auto problems = ContentChecker(fs::path(FOURBEAT_SOURCE_DIR) / "assets").Run();
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// A tiny but complete assets folder: one song at two difficulties.
class Fixture : public testing::Test {
protected:
    // Runs before each test, and again for every row of the fault table. It rewrites or recreates
    // each file of the fixture, which undoes an earlier row's edit or removal; a new fixture file
    // has to be written here too.
    void SetUp() override {
        // Both entries carry ten values, the number the checker asks for. They differ in hp (10
        // and 8) and coin price, which lets an edit pick out the second entry by its text. The
        // line breaks before the closing brackets matter as well, because some edits match them.
        Write("StreamingAssets/SongLib/songLib.json",
              "{\"songList\": [\n"
              " {\"songID\": \"t1e\", \"songName\": \"Tiny\", \"artist\": \"A\", \"difficulty\": \"easy\", "
              "\"unlockCoin\": "
              "\"\", \"unlockStar\": \"\", \"videoID\": \"v\", \"hp\": 10, \"imageUrl\": \"\", "
              "\"unlockVideo\": \"\"},\n"
              " {\"songID\": \"t1n\", \"songName\": \"Tiny\", \"artist\": \"A\", \"difficulty\": \"normal\", "
              "\"unlockCoin\": \"200\", \"unlockStar\": \"\", \"videoID\": \"v\", \"hp\": 8, \"imageUrl\": "
              "\"\", "
              "\"unlockVideo\": \"\"}\n]}\n");
        // A row holds the time in ms, the lane, the type and the length in beats. At 120 bpm a
        // beat is 500 ms, so the one-beat hold at 3500 ends at 4000 and leaves lane 2 free for the
        // note at 4100. The two notes at 4100 are allowed because their lanes differ.
        const std::string chart =
            "{\"song\": {\"bpm\": 120, \"time\": 5.0, \"difficulty\": \"DIFF\", \"noteList\": [\n"
            "[3000, 1, 1, 0],\n[3500, 2, 3, 1],\n[4100, 2, 2, 0],\n[4100, 3, 1, 0]\n]}}\n";
        Write("StreamingAssets/Chart/Tiny-easy.json", Replace(chart, "DIFF", "easy"));
        Write("StreamingAssets/Chart/Tiny-normal.json", Replace(chart, "DIFF", "normal"));
        songsynth::StereoBuffer silence;
        // 5.5 s at 48000 samples a second is 264000 samples per channel. That outlasts the chart's
        // 5.0 s, while the case that raises the time to 6.0 goes past the end of the music.
        silence.left.assign(static_cast<std::size_t>(5.5 * 48000), 0.0f);
        silence.right = silence.left;
        fs::create_directories(root_ / "Resources/music");
        std::string error;
        ASSERT_TRUE(
            songsynth::WriteOgg(root_ / "Resources/music/Tiny.ogg", silence, {"Tiny", "A"}, 0.1f, error))
            << error;
        fs::create_directories(root_ / "Resources/SongCover");
        // The place of this disc matters to the look-alike test, which draws its second cover at
        // the same 80, 80.
        ASSERT_TRUE(DrawCover(root_ / "Resources/SongCover/Tiny.png", 80, 80, 0.9, 0.5, 0.1));
        // Four bytes are enough here: the checker is expected to pass this fixture, so it must not
        // demand playable sound.
        for (const char* name : {"tap", "popOut", "popIn", "start", "error", "time1", "time2", "completed",
                                 "fullCombo", "star"}) {
            Write(std::string("Resources/Audio/") + name + ".wav", "RIFF");
        }
        // The content ID is a JSON string that itself contains quotes around t1n, hence the double
        // escaping. songCount has to agree with the number of ids listed, here one.
        Write("Resources/interface.json",
              "{\"data\": [{\"version\": \"1\", \"packList\": [{\"packID\": \"p\", \"packName\": \"P\", "
              "\"songCount\": "
              "\"1\", \"contentID\": \"\\\"t1n\\\"\", \"coverURL\": \"\"}]}]}\n");
        // Picture paths are relative to the server folder: V2/g.gif in the XML is the file
        // server/V2/g.gif written below.
        Write("server/V2/GameAndroid.xml",
              "<gifts><gift><title>G</title><info>I</info><packagename>com.example.g</packagename>"
              "<icon_imagePath>V2/g_icon.png</icon_imagePath><icon_gifPath>V2/g.gif</icon_gifPath>"
              "<icon_bannerPath>V2/g_banner.png</icon_bannerPath></gift></gifts>\n");
        // The GIF signature alone satisfies the checker; the case that overwrites it with other
        // text expects a complaint.
        Write("server/V2/g.gif", "GIF89a");
        for (const char* file : {"server/V2/g_icon.png", "server/V2/g_banner.png", "server/protocol/tos.txt",
                                 "server/protocol/privacy.txt"}) {
            Write(file, "x");
        }
    }

    // Changes the first match only, so a caller must give enough text to reach the intended entry.
    // Text that is not found fails the test but does not stop it, which exposes an edit that no
    // longer fits the fixture.
    static std::string Replace(std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        if (at == std::string::npos) {
            ADD_FAILURE() << "fixture has no \"" << from << "\"";
            return text;
        }
        return text.replace(at, from.size(), to);
    }

    // Replaces any earlier content. The stream is a temporary that closes at the end of the
    // statement, so the text is on disk before anything reads it back.
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file, std::ios::binary) << text;
    }

    // An unreadable file comes back empty, and a following Replace then reports its text as not
    // found.
    std::string Read(const std::string& file) { return FileText(root_ / file); }

    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        Write(file, Replace(Read(file), from, to));
    }

    // Must stay declared before root_, which is initialised from it. Each test gets its own
    // fixture object and so its own folder, deleted when that object goes.
    const TempFolder folder_;
    const fs::path root_ = folder_.Path();
};

// The baseline for the fault cases: with no complaint about the untouched fixture, a complaint
// after an edit comes from that edit.
TEST_F(Fixture, TheFixtureItselfIsWhole) {
    const auto problems = ContentChecker(root_).Run();
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(Fixture, EachFaultIsNamedWithItsFileAndRow) {
    struct Case {
        const char* file;  // edited in a fresh fixture; empty path = remove `from` as a file
        const char* from;
        const char* to;
        const char* expected;
    };
    // The table keeps raw pointers into these two strings, so they must outlive it and stay
    // unchanged.
    const std::string easy = "StreamingAssets/Chart/Tiny-easy.json";
    const std::string catalogue = "StreamingAssets/SongLib/songLib.json";
    // Each row makes one edit and gives part of the message it should cause. The row blamed need
    // not be the one edited: moving row 1 to 3700 makes row 2, at 3500, the one out of order.
    // Where both entries hold the same text, the pattern runs on to hp 8 to reach the second.
    // Moving a note to 3900 puts it inside the hold that ends at 4000, and lane 0 is expected to
    // clash with that hold although it lies on lane 2.
    const Case cases[] = {
        {easy.c_str(), "[3500, 2, 3, 1]", "[3500, 2, 3]", "Tiny-easy.json: row 2: needs exactly four values"},
        {easy.c_str(), "[3000, 1, 1, 0]", "[3000, 7, 1, 0]",
         "Tiny-easy.json: row 1: lane 7 is outside 0 to 4"},
        {easy.c_str(), "[3000, 1, 1, 0]", "[2000, 1, 1, 0]",
         "Tiny-easy.json: row 1: reaches the judgement line 183 ms late: spawned at 0.016667 s"},
        {easy.c_str(), "[3000, 1, 1, 0]", "[3000, 1, 9, 0]", "Tiny-easy.json: row 1: type 9 is not 1 to 4"},
        {easy.c_str(), "[3000, 1, 1, 0]", "[3000, \"one\", 1, 0]",
         "Tiny-easy.json: row 1: has a value that does not parse"},
        {easy.c_str(), "[3000, 1, 1, 0]", "[3700, 1, 1, 0]",
         "Tiny-easy.json: row 2: note time is earlier than the row before"},
        {easy.c_str(), "[4100, 3, 1, 0]", "[5100, 3, 1, 0]",
         "Tiny-easy.json: row 4: note time lies outside the song"},
        {easy.c_str(), "[4100, 2, 2, 0]", "[3900, 2, 2, 0]",
         "Tiny-easy.json: row 3: lane 2 is still held by the hold of row 2"},
        {easy.c_str(), "[4100, 2, 2, 0]", "[3900, 0, 2, 0]",
         "Tiny-easy.json: row 3: lane 0 is still held by the hold of row 2"},
        {easy.c_str(), "[4100, 3, 1, 0]", "[4100, 2, 1, 0]",
         "Tiny-easy.json: row 4: two notes at one time on lane 2"},
        {easy.c_str(), "[3500, 2, 3, 1]", "[3500, 2, 3, 0]",
         "Tiny-easy.json: row 2: a hold needs a length above 0 beats"},
        {easy.c_str(), "\"bpm\": 120", "\"bpm\": 128.5",
         "Tiny-easy.json: \"bpm\" must be a whole number above 0"},
        {easy.c_str(), "\"bpm\": 120", "\"bpm\": 120.0",
         "Tiny-easy.json: \"bpm\" must be a whole number above 0"},
        {easy.c_str(), "[3000, 1, 1, 0]", "[3000, 1.0, 1, 0]",
         "Tiny-easy.json: row 1: has a value that does not parse"},
        {easy.c_str(), "[3000, 1, 1, 0]", "[3000, 1, \"1e0\", 0]",
         "Tiny-easy.json: row 1: has a value that does not parse"},
        {easy.c_str(), "\"easy\"", "\"Easy\"", "Tiny-easy.json: \"difficulty\" must be"},
        {easy.c_str(), "\"easy\"", "\"normal\"",
         "Tiny-easy.json: \"difficulty\" \"normal\" differs from the entry's \"easy\""},
        {easy.c_str(), "{\"song\"", "{\"song\" x", "Tiny-easy.json: is not JSON"},
        {easy.c_str(), "\"time\": 5.0", "\"time\": 6.0",
         "Tiny-easy.json: \"time\" 6.000000 s is longer than its music"},
        {catalogue.c_str(), "\"t1n\"", "\"t1e\"", "entry 2: song id \"t1e\" is used twice"},
        {catalogue.c_str(), "\"200\"", "\"2oo\"", "entry 2: coin price \"2oo\" is not integer text"},
        {catalogue.c_str(), "\"unlockStar\": \"\", \"videoID\": \"v\", \"hp\": 8",
         "\"unlockStar\": \"ten\", \"videoID\": \"v\", \"hp\": 8",
         "entry 2: star threshold \"ten\" is not integer text"},
        {catalogue.c_str(), "\"unlockStar\": \"\", \"videoID\": \"v\", \"hp\": 8",
         "\"unlockStar\": \"0\", \"videoID\": \"v\", \"hp\": 8",
         "entry 2: star threshold \"0\" lists an unlocked song with the star-locked ones"},
        {catalogue.c_str(), "\"hp\": 8", "\"hp\": 8.0",
         "entry 2: value 8 is 8.0: the game reads every value as text"},
        {catalogue.c_str(), "\"imageUrl\": \"\", \"unlockVideo\": \"\"}\n]",
         "\"imageUrl\": null, \"unlockVideo\": \"\"}\n]", "entry 2: value 9 is null"},
        {catalogue.c_str(), "\"hp\": 8", "\"hp\": \"x\"",
         "entry 2: starting life \"x\" must be a whole number above 0"},
        {catalogue.c_str(), "\"t1n\"", "\"t2n\"",
         "entry 2: \"t2n\" should start like the other ids of \"Tiny\""},
        {catalogue.c_str(), ", \"unlockVideo\": \"\"}\n]", "}\n]", "entry 2: needs ten values"},
        {catalogue.c_str(), "\"normal\"", "\"hard\"",
         "entry 2: chart StreamingAssets/Chart/Tiny-hard.json is missing"},
        {"Resources/interface.json", "\\\"t1n\\\"", "\\\"t9n\\\"",
         "pack \"p\" lists \"t9n\", not in the catalogue"},
        {"Resources/interface.json", "\\\"t1n\\\"\"", "\\\"t1n\\\",\"",
         "pack \"p\" lists \"\", not in the catalogue"},
        {"Resources/interface.json", "}]}]}",
         "}, {\"packID\": \"p\", \"packName\": \"Q\", \"songCount\": \"1\", "
         "\"contentID\": \"t1e\", \"coverURL\": \"\"}]}]}",
         "pack \"p\" appears twice in version 1"},
        {"Resources/interface.json", "\"songCount\": \"1\"", "\"songCount\": \"2\"",
         "pack \"p\" has songCount 2 but lists 1"},
        {"Resources/interface.json", "\"coverURL\": \"\"", "\"coverURL\": \"PackCover/p\"",
         "pack \"p\" shows \"PackCover/p\", which is not a shipped picture"},
        {"Resources/interface.json", "}]}]}",
         "}, {\"packID\": \"q\", \"packName\": \"Q\", \"songCount\": \"1\", \"contentID\": \"t1n\", "
         "\"coverURL\": \"\"}, {\"packID\": \"r\", \"packName\": \"R\", \"songCount\": \"1\", "
         "\"contentID\": \"t1n\", \"coverURL\": \"\"}, {\"packID\": \"s\", \"packName\": \"S\", "
         "\"songCount\": \"1\", \"contentID\": \"t1n\", \"coverURL\": \"\"}]}]}",
         "version 1 has 4 packs; a row shows three"},
        {"server/V2/GameAndroid.xml", "<icon_gifPath>V2/g.gif</icon_gifPath>", "",
         "gift \"com.example.g\" lacks <icon_gifPath>"},
        {"server/V2/g.gif", "GIF89a", "PNG", "names server/V2/g.gif, which is not a GIF"},
        {"server/V2/GameAndroid.xml", "com.example.g", "g.x",
         "gift \"g.x\" needs a package name of more than 3"},
        {"server/V2/GameAndroid.xml", "</gifts>",
         "<gift><title>H</title><info>I</info><packagename>com.example.g</packagename>"
         "<icon_imagePath>V2/g_icon.png</icon_imagePath><icon_gifPath>V2/g.gif</icon_gifPath>"
         "<icon_bannerPath>V2/g_banner.png</icon_bannerPath></gift></gifts>",
         "gift \"com.example.g\" is listed twice"},
        {"server/V2/GameAndroid.xml", "V2/g_icon.png", "V2/none.png",
         "names server/V2/none.png, which is missing"},
        {"", "Resources/music/Tiny.ogg", "", "music Resources/music/Tiny.ogg is missing or not Ogg Vorbis"},
        {"", "Resources/SongCover/Tiny.png", "",
         "cover Resources/SongCover/Tiny.png is missing or not a PNG"},
        {"", "Resources/Audio/fullCombo.wav", "", "Resources/Audio/fullCombo.wav: sound effect missing"},
        {"", "server/protocol/privacy.txt", "", "server/protocol/privacy.txt: missing"},
    };
    for (const Case& c : cases) {
        // Restores the whole fixture in the same folder, so faults do not pile up from row to row.
        SetUp();
        // In a removal row the path to delete stands in the from field, and the to field is not
        // used.
        if (std::string(c.file).empty()) {
            fs::remove(root_ / c.from);
        } else {
            Edit(c.file, c.from, c.to);
        }
        const std::string problems = Join(ContentChecker(root_).Run());
        // Looks for the expected text among all the problems, since one edit may cause several.
        // Renaming t1n to t1e, for instance, makes a duplicate id and also leaves the pack listing
        // a t1n that the catalogue no longer has.
        EXPECT_NE(problems.find(c.expected), std::string::npos) << "expected: " << c.expected << "\ngot:\n"
                                                                << problems;
    }
}

// A cover that is another one recoloured reads as the same song in the list.
TEST_F(Fixture, CoversThatLookAlikeAreNamed) {
    // Adds a third entry before the closing brackets. Its id starts with t2 because it is another
    // song, and its chart, music and cover follow below so that nothing else about it is at fault.
    Edit("StreamingAssets/SongLib/songLib.json", "\n]}",
         ",\n {\"songID\": \"t2e\", \"songName\": \"Twin\", \"artist\": \"B\", \"difficulty\": \"easy\", "
         "\"unlockCoin\": \"\", \"unlockStar\": \"\", \"videoID\": \"w\", \"hp\": 10, \"imageUrl\": \"\", "
         "\"unlockVideo\": \"\"}\n]}");
    // The copied chart already says easy, which matches the new entry's difficulty.
    Write("StreamingAssets/Chart/Twin-easy.json", Read("StreamingAssets/Chart/Tiny-easy.json"));
    fs::copy_file(root_ / "Resources/music/Tiny.ogg", root_ / "Resources/music/Twin.ogg");
    // Same disc in the same place with other colours: the shape alone must give the likeness away.
    ASSERT_TRUE(DrawCover(root_ / "Resources/SongCover/Twin.png", 80, 80, 0.2, 0.6, 0.9));
    EXPECT_NE(Join(ContentChecker(root_).Run()).find("SongCover/Twin.png: looks like the cover of \"Tiny\""),
              std::string::npos);

    // Only the disc's position changes, with the colours kept. An empty problem list now shows
    // that the likeness was the sole complaint and that the added song is otherwise complete.
    ASSERT_TRUE(DrawCover(root_ / "Resources/SongCover/Twin.png", 170, 110, 0.2, 0.6, 0.9));
    const auto problems = ContentChecker(root_).Run();
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

}  // namespace
}  // namespace contentcheck
