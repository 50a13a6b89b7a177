// The picture cache over a loopback server: downloaded once, cached as PNG, cropped; retries
// that end; callbacks only to cells that still exist.

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "LoopbackServer.h"
#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureArea.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/DataFolders.h"
#include "engine/services/DesktopDevice.h"
#include "engine/services/MemoryPreferences.h"
#include "game/common/DownloadPicMgr.h"
#include "game/common/PersistentData.h"

namespace {

// A picture whose pixel (x, y) from the top left has red x / 2 and green y / 2, so an area
// copied out tells where it came from.
std::shared_ptr<engine::Texture> Gradient(int width, int height) {
    auto picture = engine::Texture::CreateSolid(width, height, 0x000000ff);
    SDL_Surface* surface = picture->Surface();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Halving keeps a 480-pixel width within one byte: column 479 gives 239. It also makes
            // two neighbouring columns or rows share a value.
            SDL_Rect pixel{x, y, 1, 1};
            SDL_FillRect(
                surface, &pixel,
                SDL_MapRGBA(surface->format, static_cast<Uint8>(x / 2), static_cast<Uint8>(y / 2), 0, 255));
        }
    return picture;
}

std::string Png(const engine::Texture& picture) {
    // PNG data contains zero bytes, so the string is built from a range and not from a C string.
    const auto bytes = engine::EncodePng(picture);
    return {bytes.begin(), bytes.end()};
}

// Member order matters here: the folders are built from the temporary folder's path, and the cell
// is created in the engine, so each must be declared after what it uses.
class DownloadPicMgrTest : public testing::Test {
protected:
    DownloadPicMgrTest() : folders(data.Path(), data.Path()) {
        // Services() also sets `http`, a plain pointer to the client that the engine's services go
        // on owning.
        engine::GetServices(engine) = Services(http);
        PersistentData::UseFolders(&folders);
        engine.RegisterScene("Other", [] {});
    }
    // PersistentData holds a bare pointer to a member of this fixture, so it is cleared before
    // that member goes away.
    ~DownloadPicMgrTest() override { PersistentData::UseFolders(nullptr); }

    static engine::Services Services(engine::CurlHttpClient*& client) {
        engine::Services services;
        auto made = std::make_unique<engine::CurlHttpClient>();
        client = made.get();
        services.http = std::move(made);
        // Static, so the preferences outlast this call and the device that is handed to the
        // engine.
        static engine::MemoryPreferences preferences;
        services.device = std::make_unique<engine::DesktopDevice>(preferences, false);
        return services;
    }
    bool StepUntil(const std::function<bool()>& done, int frames = 1000) {
        // Returns whether `done` came true within the frame limit. With a predicate that is never
        // true it simply lets frames pass.
        return StepUntilAnswered(engine, *http, done, frames);
    }
    // Runs a download of the server's "/cover.png" into "imgcover" for a cell of its own.
    engine::Subscription Download(std::shared_ptr<engine::Texture>& got) {
        DownloadPicMgr& pictures = DownloadPicMgr::Instance();
        // `got` is captured by reference and must live as long as the test steps frames. Callers
        // may drop the returned subscription; the download carries on without it.
        return pictures.StartRoutine(pictures.DownloadPNG(
            server.Url("/cover.png"), "imgcover", *cell, [&got](auto picture) { got = std::move(picture); }));
    }

    LogCapture log;
    TempFolder data;
    engine::DataFolders folders;
    LoopbackServer server;
    engine::CurlHttpClient* http = nullptr;
    engine::Engine engine;
    engine::Component* cell = &engine.CreateObject("Cell").AddComponent<engine::Component>();
};

TEST_F(DownloadPicMgrTest, TheCropIsCentredAtTheBottom) {
    const auto cover = Gradient(480, 360);
    const auto crop = DownloadPicMgr::Crop(*cover, 176, 172);
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop->Width(), 176);
    EXPECT_EQ(crop->Height(), 172);
    // Its left edge is column 152; its bottom row is the picture's.
    EXPECT_EQ(crop->Pixel(0, 171), cover->Pixel(152, 359));
    // The left edge is (480 - 176) / 2 = 152 and the right one 152 + 175 = 327; the top row is 360
    // - 172 = 188. Both corners are needed because the gradient repeats each value twice: a crop
    // one column too far right would still match at 153, but not at 328.
    EXPECT_EQ(crop->Pixel(175, 0), cover->Pixel(327, 188));

    const auto narrow = DownloadPicMgr::Crop(*Gradient(100, 50), 176, 172);
    ASSERT_NE(narrow, nullptr);
    // A picture smaller than the crop keeps its own size and is not stretched.
    EXPECT_EQ(narrow->Width(), 100);
    EXPECT_EQ(narrow->Height(), 50);
}

TEST_F(DownloadPicMgrTest, ACoverIsDownloadedOnceCachedAndShownCropped) {
    server.Serve("/cover.png", Png(*Gradient(480, 360)));
    std::shared_ptr<engine::Texture> got;
    Download(got);
    ASSERT_TRUE(StepUntil([&] { return got != nullptr; }));
    // The callback receives the cropped picture, not the 480-pixel original.
    EXPECT_EQ(got->Width(), 176);
    EXPECT_TRUE(std::filesystem::exists(data / "imgcover.png"));
    const auto cached = DownloadPicMgr::Instance().GetLocalPicToSprite("imgcover", 176, 172);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->Pixel(0, 171), got->Pixel(0, 171));

    // Cached: no request and no callback.
    got.reset();
    engine::Subscription again = Download(got);
    // With the file in the cache the routine ends as soon as it starts, so its subscription is
    // already inactive.
    EXPECT_FALSE(again.IsActive());
    // A few frames give a request that should not exist the chance to reach the server.
    StepUntil([] { return false; }, 5);
    EXPECT_EQ(server.Requests("/cover.png"), 1);
    EXPECT_EQ(got, nullptr);
}

TEST_F(DownloadPicMgrTest, NothingIsAskedWhileTheNetworkIsUnreachable) {
    static engine::MemoryPreferences preferences;
    // Replaces the fixture's device by one that reports no network; this must happen before the
    // download starts.
    engine::GetServices(engine).device = std::make_unique<engine::DesktopDevice>(preferences, true);
    server.Serve("/cover.png", Png(*Gradient(200, 200)));
    std::shared_ptr<engine::Texture> got;
    Download(got);
    StepUntil([] { return false; }, 5);
    EXPECT_EQ(server.AllRequests(), 0);
    EXPECT_EQ(got, nullptr);
}

TEST_F(DownloadPicMgrTest, AFailingDownloadIsTriedAFewTimesWithGrowingPausesThenGivenUp) {
    server.Serve("/cover.png", "not found", 404);
    std::shared_ptr<engine::Texture> got;
    Download(got);
    // 1 + 2 + 4 s of pauses between the four attempts, in 1/60 s frames.
    ASSERT_TRUE(StepUntil([&] { return log.Contains("pic loading gave up"); }, 60 * 10));
    EXPECT_EQ(server.Requests("/cover.png"), DownloadPicMgr::MaxAttempts);
    EXPECT_EQ(log.Count("pic loading timeout"), DownloadPicMgr::MaxAttempts);
    EXPECT_GE(engine.GetTime().unscaledTime, 7.0);
    // Another ten seconds show that giving up is final. The error page's body must not end up in
    // the cache either.
    StepUntil([] { return false; }, 60 * 10);
    EXPECT_EQ(server.Requests("/cover.png"), DownloadPicMgr::MaxAttempts);
    EXPECT_FALSE(std::filesystem::exists(data / "imgcover.png"));
}

TEST_F(DownloadPicMgrTest, ARetryThatSucceedsAfterItsCellWentCachesWithoutCallingBack) {
    server.Serve("/cover.png", "busy", 503);
    std::shared_ptr<engine::Texture> got;
    Download(got);
    // The first failure is awaited so that the cell goes away during the pause before the retry.
    ASSERT_TRUE(StepUntil([&] { return log.Contains("pic loading timeout"); }));
    // `cell` must not be used after this.
    cell->gameObject().Destroy();
    engine.LoadScene("Other");  // the manager stays
    server.Serve("/cover.png", Png(*Gradient(300, 300)));
    // The retry is due after about one second, well within these five. Its file appears even
    // though nobody is left to receive the picture.
    ASSERT_TRUE(StepUntil([&] { return std::filesystem::exists(data / "imgcover.png"); }, 60 * 5));
    EXPECT_EQ(got, nullptr);
}

TEST_F(DownloadPicMgrTest, TheInstanceIsOneAndOutlivesSceneLoads) {
    DownloadPicMgr* first = &DownloadPicMgr::Instance();
    EXPECT_TRUE(first->gameObject().IsPersistent());
    EXPECT_EQ(first->gameObject().Name(), "DownloadPicMgr");
    engine.LoadScene("Other");
    // One frame runs after the load, so that the comparison is made in the new scene.
    engine.Step(1.0 / 60);
    EXPECT_EQ(&DownloadPicMgr::Instance(), first);
}

TEST_F(DownloadPicMgrTest, AnUnreadableCacheFileGivesNoPicture) {
    // The cache looks for the name plus ".png" in the data folder, so this file is found but
    // cannot be decoded, while "imgmissing" has no file at all. Both give null, with two logged
    // errors in total.
    std::ofstream(data / "imgbroken.png") << "not a picture";
    EXPECT_EQ(DownloadPicMgr::Instance().GetLocalPicToSprite("imgbroken", 176, 172), nullptr);
    EXPECT_EQ(DownloadPicMgr::Instance().GetLocalPicToSprite("imgmissing", 176, 172), nullptr);
    EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
