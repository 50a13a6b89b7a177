// The toolkit's file tools: downloads over a loopback server frame by frame, comparing and
// copying files, bytes and pictures from files and addresses.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FileText.h"
#include "LogCapture.h"
#include "LoopbackServer.h"
#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureArea.h"
#include "engine/services/CurlHttpClient.h"
#include "game/toolkit/FileTool.h"

namespace {

using TavrentTools::FileTool;

// Drives FileTool on a live engine. A test serves replies on the loopback server, starts a routine
// on the runner component, steps frames through StepUntil until a callback fires or the routine
// ends, then reads the disk and the log. Copying, comparing and reading bytes are plain calls that
// need no frames. Input files come from Write, which creates missing parent folders and replaces
// old content, inside a temporary folder made anew for each test.
void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

class FileToolTest : public testing::Test {
protected:
    // The reference has to be bound in the initialiser list, and engine is declared before it, so
    // the object can be created there. The services follow in the body, which is early enough
    // because no routine has started yet.
    FileToolTest() : runner(engine.CreateObject("Runner").AddComponent<engine::Component>()) {
        engine::GetServices(engine) = Services(http);
    }

    // Builds the services and hands out a plain pointer to the client. The pointer is taken before
    // the move, because the unique_ptr is null afterwards.
    static engine::Services Services(engine::CurlHttpClient*& client) {
        engine::Services services;
        auto made = std::make_unique<engine::CurlHttpClient>();
        client = made.get();
        services.http = std::move(made);
        return services;
    }
    // Steps the engine together with the HTTP client. Callers assert the result, so a condition
    // that is never met ends the test before its results are read.
    bool StepUntil(const std::function<bool()>& done) { return StepUntilAnswered(engine, *http, done); }

    // Declared first and so destroyed last: lines logged while the engine and the server shut down
    // are still captured.
    LogCapture log;
    TempFolder folder;
    LoopbackServer server;
    // Not owned here. The engine's services hold the client, so the pointer is good only while
    // they keep it.
    engine::CurlHttpClient* http = nullptr;
    engine::Engine engine;
    engine::Component& runner;
};

TEST_F(FileToolTest, A50000ByteDownloadIsWrittenInThreeFramesThenCompletesTheFrameAfter) {
    // To need three frames with equal pieces, a piece must be 16667 to 24999 bytes: two then fall
    // short of 50000 and three cover it. A different piece size needs a different body here.
    const std::string body(50000, 'x');
    server.Serve("/song.bin", body);
    struct Seen {
        std::string text;
        std::uint64_t frame;
    };
    std::vector<Seen> progress;
    // Zero means not completed yet, so the callback has to run in a frame whose count is above
    // zero for the wait below to end.
    std::uint64_t completedAt = 0;
    const std::filesystem::path target = folder / "song.bin";
    // The callbacks capture locals by reference and run in later frames, so this function has to
    // stay in scope until the routine has finished.
    runner.StartRoutine(FileTool::DownLoadFile(
        server.Url("/song.bin"), target.string(), [&] { completedAt = engine.GetTime().frameCount; },
        [&](const std::string& text) {
            progress.push_back({text, engine.GetTime().frameCount});
        }));
    ASSERT_TRUE(StepUntil([&] { return completedAt != 0; }));

    ASSERT_EQ(progress.size(), 3u);
    EXPECT_EQ(progress[0].text, "downloading... 0.02M / 0.05M");
    EXPECT_EQ(progress[1].text, "downloading... 0.04M / 0.05M");
    EXPECT_EQ(progress[2].text, "downloading... 0.05M / 0.05M");
    // Frames are compared with the first progress call and not with the start, since the wait for
    // the reply can take any number of frames. If the first piece lands in frame n, the others
    // land in n+1 and n+2 and completion comes in n+3.
    EXPECT_EQ(progress[1].frame, progress[0].frame + 1);
    EXPECT_EQ(progress[2].frame, progress[0].frame + 2);
    EXPECT_EQ(completedAt, progress[0].frame + 3);
    EXPECT_EQ(FileText(target), body);
    EXPECT_TRUE(log.Contains("-----" + target.string()));
}

TEST_F(FileToolTest, OnlyAWholeSuccessfulReplyIsSavedAndAnErrorKeepsTheOldFile) {
    server.Serve("/gone", "not here", 404);
    server.Serve("/broken", "{\"error\":\"down\"}", 500);
    // One byte over the limit passed in its row, the smallest body that has to be refused.
    server.Serve("/huge", std::string(FileTool::ChunkBytes + 1, 'x'));
    struct Case {
        const char* path;
        std::size_t maxBytes;
    };
    const Case cases[] = {{"/gone", engine::HttpLimits::Picture},
                          {"/broken", engine::HttpLimits::Picture},
                          {"/huge", FileTool::ChunkBytes}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Written again for each case, so that a file damaged by one case cannot affect the next.
        Write(folder / "kept", "old picture");
        bool completed = false;
        // The completion callback also runs after a failure, which is why it can end the wait
        // here. The empty braces leave out the progress callback.
        runner.StartRoutine(FileTool::DownLoadFile(
            server.Url(c.path), (folder / "kept").string(), [&] { completed = true; }, {}, c.maxBytes));
        ASSERT_TRUE(StepUntil([&] { return completed; }));
        EXPECT_EQ(FileText(folder / "kept"), "old picture");
        EXPECT_TRUE(log.Contains("down fail:"));
    }
    // Listing the folder shows that a refused download leaves no partial or temporary file beside
    // the target.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
}

TEST_F(FileToolTest, WritesReplaceALinkAtTheTargetInsteadOfFollowingIt) {
    // A dangling link and a link to a file outside: neither outside file is written.
    TempFolder outside;
    Write(outside / "victim", "untouched");
    std::filesystem::create_symlink(outside / "victim", folder / "cover.png");
    std::filesystem::create_symlink(outside / "planted", folder / "dangling.png");
    // This link is for CopyFile; the two above are for downloads.
    std::filesystem::create_symlink(outside / "victim", folder / "copy.png");
    server.Serve("/cover.png", "picture");
    int completed = 0;
    // Both routines run on the same runner at once and share one counter, so the wait ends only
    // when both have completed.
    for (const char* name : {"cover.png", "dangling.png"})
        runner.StartRoutine(
            FileTool::DownLoadFile(server.Url("/cover.png"), (folder / name).string(), [&] { ++completed; }));
    ASSERT_TRUE(StepUntil([&] { return completed == 2; }));
    // Has to follow the wait: by now cover.png is expected to be a regular file holding the
    // downloaded bytes.
    FileTool::CopyFile((folder / "cover.png").string(), (folder / "copy.png").string());

    for (const char* name : {"cover.png", "dangling.png", "copy.png"}) {
        // is_symlink looks at the entry itself, while reading the text would follow a link, so the
        // content check alone could not tell a replaced link from a followed one.
        EXPECT_FALSE(std::filesystem::is_symlink(folder / name)) << name;
        EXPECT_EQ(FileText(folder / name), "picture") << name;
        // The mode must be exactly 0600, for downloads and copies alike.
        EXPECT_EQ(std::filesystem::status(folder / name).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << name;
    }
    EXPECT_EQ(FileText(outside / "victim"), "untouched");
    EXPECT_FALSE(std::filesystem::exists(outside / "planted"));
}

TEST_F(FileToolTest, FailuresLogAndStillComplete) {
    server.Serve("/file", "bytes");
    struct Case {
        const char* name;
        std::string url;
        std::filesystem::path target;
        const char* logged;
    };
    // The first row shows that a download does not create the target's folder. The second uses a
    // loopback port where no listener is expected, so there is no reply at all.
    const Case cases[] = {
        {"MissingFolder", server.Url("/file"), folder / "no such folder" / "file", "down fail: cannot write"},
        {"Unreachable", "http://127.0.0.1:1/file", folder / "file", "down fail:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool completed = false;
        runner.StartRoutine(FileTool::DownLoadFile(c.url, c.target.string(), [&] { completed = true; }));
        ASSERT_TRUE(StepUntil([&] { return completed; }));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(std::filesystem::exists(c.target));
    }
}

TEST_F(FileToolTest, CompareFilesIsTrueOnlyForTwoFilesOfEqualBytes) {
    Write(folder / "a", "same bytes");
    Write(folder / "b", "same bytes");
    Write(folder / "c", "other bytes");
    struct Case {
        const char* first;
        const char* second;
        bool equal;
    };
    // A file equals itself, but a missing file equals nothing, not even the same missing path.
    for (const Case& c : {Case{"a", "b", true}, Case{"a", "a", true}, Case{"a", "c", false},
                          Case{"a", "missing", false}, Case{"missing", "missing", false}}) {
        EXPECT_EQ(FileTool::CompareFiles((folder / c.first).string(), (folder / c.second).string()), c.equal)
            << c.first << " " << c.second;
    }
}

TEST_F(FileToolTest, CopyFilesCopiesTheTopLevelOverwritingAndLeavesSubfoldersAlone) {
    Write(folder / "new/Game.xml", "catalogue");
    Write(folder / "new/a_icon_.bytes", "icon");
    Write(folder / "new/deeper/inner.bytes", "inner");
    // Already present with other content, so the check below can tell overwriting from skipping.
    Write(folder / "old/Game.xml", "older catalogue");
    FileTool::CopyFiles((folder / "new").string() + "/", (folder / "old").string() + "/");
    EXPECT_EQ(FileText(folder / "old/Game.xml"), "catalogue");
    EXPECT_EQ(FileText(folder / "old/a_icon_.bytes"), "icon");
    EXPECT_FALSE(std::filesystem::exists(folder / "old/deeper"));

    // A missing source must leave the existing target as it was, neither emptied nor removed.
    FileTool::CopyFile((folder / "missing").string(), (folder / "old/Game.xml").string());
    EXPECT_EQ(FileText(folder / "old/Game.xml"), "catalogue");
}

TEST_F(FileToolTest, BytesAndPicturesOfMissingFilesAreEmptyAndLogged) {
    EXPECT_TRUE(FileTool::GetBytesFromFile((folder / "missing").string()).empty());
    EXPECT_TRUE(log.Contains("File is not Exists"));
    EXPECT_EQ(FileTool::GetSprite2dFromFile(""), nullptr);
    EXPECT_EQ(FileTool::GetSprite2dFromFile((folder / "missing.png").string()), nullptr);
    // One line for the empty path and one for the missing file; the byte reader above logs a
    // different text.
    EXPECT_EQ(log.Count("file is nothing."), 2);
    // The length is given because a string built from the literal alone would end at its leading
    // zero byte. That zero also shows that bytes are read as binary and not as text.
    Write(folder / "bytes", std::string("\0\1\2", 3));
    EXPECT_EQ(FileTool::GetBytesFromFile((folder / "bytes").string()), (std::vector<std::uint8_t>{0, 1, 2}));
}

TEST_F(FileToolTest, PicturesComeFromAddressesAndLocalFiles) {
    // Width and height differ, so swapped dimensions would be noticed.
    const auto png = engine::EncodePng(*engine::Texture::CreateSolid(6, 4, 0xff0000ff));
    const std::string bytes(png.begin(), png.end());
    server.Serve("/icon.png", bytes);
    Write(folder / "icon.png", bytes);
    // The same routine takes an address and a plain path, and both must give the same picture.
    for (const std::string& url : {server.Url("/icon.png"), (folder / "icon.png").string()}) {
        SCOPED_TRACE(url);
        // Fresh in each round, so a non-null value can only come from this round's routine.
        std::shared_ptr<engine::Texture> picture;
        runner.StartRoutine(FileTool::IEGetSprite2dFromUrl(url, [&](auto got) { picture = std::move(got); }));
        ASSERT_TRUE(StepUntil([&] { return picture != nullptr; }));
        EXPECT_EQ(picture->Width(), 6);
        EXPECT_EQ(picture->Height(), 4);
    }
}

TEST_F(FileToolTest, PicturesFromNothingEndWithoutAResult) {
    struct Case {
        std::string url;
        const char* logged;
    };
    // Each row ends at a different point: an empty string, a local path with no file, and an
    // address the server was given no reply for.
    for (const Case& c :
         {Case{"", "URL is nothing."}, Case{(folder / "none.png").string(), "URL is not Exists."},
          Case{server.Url("/none.png"), "==error message"}}) {
        SCOPED_TRACE(c.logged);
        bool called = false;
        // Unlike a download, this routine does not call back on failure, so the test keeps its
        // subscription and waits for the routine to become inactive.
        engine::Subscription routine =
            runner.StartRoutine(FileTool::IEGetSprite2dFromUrl(c.url, [&](auto) { called = true; }));
        ASSERT_TRUE(StepUntil([&] { return !routine.IsActive(); }));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(called);
    }
}

}  // namespace
