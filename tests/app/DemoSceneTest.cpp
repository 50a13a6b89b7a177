// Runs the real game executable headless on the Demo scene and reads its screenshot.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.04f && std::abs(a.g - b.g) < 0.04f && std::abs(a.b - b.b) < 0.04f;
}

bool IsLane(Color c) {
    return c.b > 0.55f && c.r > 0.4f && c.g < 0.35f;
}

class DemoSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("fourbeat-demo-" + std::to_string(::getpid()));
        file = new std::filesystem::path(folder / "demo.png");
        // 1080 x 1920 pixels: one pixel per layout unit, y down. The run's data stays in the folder.
        const std::string command = std::string(FOURBEAT_EXECUTABLE) +
                                    " --headless --scene Demo --window 1080x1920 --frames 30 --data-dir " +
                                    folder.string() + " --screenshot " + file->string();
        status = std::system(command.c_str());
        shot = new std::shared_ptr<Texture>(Texture::LoadFromFile(*file));
    }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(file->parent_path());
        delete file;
        delete shot;
    }
    // Pixel at layout coordinates (origin bottom left).
    static Color At(int x, int y) { return (*shot)->Pixel(x, 1919 - y); }
    static int LanePixelsInRow(int y) {
        int count = 0;
        for (int x = 400; x < 1080; ++x) count += IsLane(At(x, y));
        return count;
    }

    static inline std::filesystem::path* file = nullptr;
    static inline std::shared_ptr<Texture>* shot = nullptr;
    static inline int status = -1;
};

TEST_F(DemoSceneTest, HeadlessScreenshotIsWrittenAtTheWindowSize) {
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(*shot);
    EXPECT_EQ((*shot)->Width(), 1080);
    EXPECT_EQ((*shot)->Height(), 1920);
}

TEST_F(DemoSceneTest, LanesRecedeTowardsTheTopOfTheScreen) {
    ASSERT_TRUE(*shot);
    const int near = LanePixelsInRow(400);
    const int far = LanePixelsInRow(1150);
    EXPECT_GT(far, 50);
    EXPECT_GT(near, far + 100);
    // Above the lanes' far end is the camera's background.
    EXPECT_TRUE(Near(At(900, 1300), {0.05f, 0.05f, 0.12f, 1}));
    // The moving box sits on the lanes somewhere.
    int red = 0;
    for (int y = 300; y < 1300; y += 2)
        for (int x = 0; x < 1080; x += 2) red += At(x, y).r > 0.8f && At(x, y).g < 0.4f;
    EXPECT_GT(red, 20);
}

TEST_F(DemoSceneTest, WidgetsAreDrawnOverTheLanes) {
    ASSERT_TRUE(*shot);
    EXPECT_TRUE(Near(At(50, 1650), {0.2f, 0.7f, 0.3f, 1}));    // button
    EXPECT_TRUE(Near(At(100, 1500), {1, 0.6f, 0, 1}));         // slider fill, left of the value
    EXPECT_TRUE(Near(At(900, 1500), {0.3f, 0.3f, 0.35f, 1}));  // slider track, right of it
    EXPECT_TRUE(Near(At(50, 1290), {0.3f, 0.5f, 0.9f, 1}));    // first list cell
    // The title's letters are white on the background.
    int white = 0;
    for (int y = 1800; y < 1890; ++y)
        for (int x = 300; x < 800; ++x) white += Near(At(x, y), {1, 1, 1, 1});
    EXPECT_GT(white, 200);
}

}  // namespace
}  // namespace engine
