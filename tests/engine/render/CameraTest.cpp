#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// The game's set-up: a camera above and behind the judgement line, tilted down at a lane
// that runs along +z.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        GameObject& object = engine.CreateObject("Main Camera");
        object.transform().localPosition = {0, 5, -9};
        object.transform().localEulerAngles = {15, 0, 0};
        camera = &object.AddComponent<Camera>();
    }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, PointsFartherAlongTheLaneAreHigherAndCloserToTheMiddle) {
    float lastY = -1e9f;
    float lastWidth = 1e9f;
    for (float z : {0.0f, 10.0f, 20.0f, 40.0f}) {
        const Vec3 left = camera->WorldToScreenPoint({-1, 0, z});
        const Vec3 right = camera->WorldToScreenPoint({1, 0, z});
        EXPECT_GT(left.y, lastY) << z;
        EXPECT_LT(right.x - left.x, lastWidth) << z;
        EXPECT_NEAR(left.x + right.x, 1080, 1e-2f);  // symmetric about the middle
        lastY = left.y;
        lastWidth = right.x - left.x;
    }
}

TEST_F(CameraTest, FieldOfViewScalesTheImage) {
    const Vec3 at60 = camera->WorldToScreenPoint({2, 0, 10});
    camera->fieldOfView = 69;
    const Vec3 at69 = camera->WorldToScreenPoint({2, 0, 10});
    EXPECT_LT(at69.x - 540, at60.x - 540);  // a wider view shows things smaller
    EXPECT_FLOAT_EQ(at60.z, at69.z);
}

TEST_F(CameraTest, CentreOfViewAndDepth) {
    // A point straight ahead lands in the middle of the screen at its distance.
    camera->transform().localEulerAngles = {0, 0, 0};
    const Vec3 ahead = camera->WorldToScreenPoint({0, 5, 11});
    EXPECT_NEAR(ahead.x, 540, 1e-3f);
    EXPECT_NEAR(ahead.y, 960, 1e-3f);
    EXPECT_NEAR(ahead.z, 20, 1e-4f);
    // 60 degrees vertically: a point at 30 degrees up sits at the top edge.
    const Vec3 top = camera->WorldToScreenPoint({0, 5 + 20 * std::tan(3.14159265f / 6), 11});
    EXPECT_NEAR(top.y, 1920, 0.1f);
    EXPECT_LT(camera->WorldToScreenPoint({0, 5, -20}).z, 0);  // behind
}

}  // namespace
}  // namespace engine
