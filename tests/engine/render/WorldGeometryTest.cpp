#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldGeometry.h"
#include "engine/ui/SceneRenderer.h"
#include "tests/engine/render/ReadBack.h"

namespace engine {
namespace {

using test::Near;
using test::ReadBack;

// A camera at the origin looking along +z onto a 1080 x 1920 offscreen picture.
class WorldGeometryTest : public ::testing::Test {
protected:
    WorldGeometryTest() {
        camera = &engine.CreateObject("Main Camera").AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
    }

    MeshRenderer& Quad(Vec3 position, Vec3 scale, Color colour) {
        GameObject& object = engine.CreateObject("quad");
        object.transform().localPosition = position;
        object.transform().localScale = scale;
        auto& mesh = object.AddComponent<MeshRenderer>();
        mesh.mesh = Mesh::Quad();
        mesh.material = std::make_shared<Material>(Material{colour, nullptr, {}});
        return mesh;
    }

    // Draws the scene and reads the picture back (y down, one pixel per layout unit).
    std::shared_ptr<Texture> Frame() {
        SceneRenderer::Draw(engine, *renderer);
        auto shot = ReadBack(*renderer);
        // A blank picture rather than null keeps a failed frame a failed check, not a crash.
        return shot ? shot : Texture::CreateSolid(1080, 1920, 0x808080ff);
    }

    Engine engine;
    std::unique_ptr<Renderer> renderer = Renderer::Create({.headless = true, .width = 1080, .height = 1920});
    Camera* camera = nullptr;
};

TEST_F(WorldGeometryTest, NearerFacesCoverFartherOnesWithinASortingOrder) {
    Quad({0, 0, 20}, {4, 4, 1}, {1, 0, 0, 1});  // near, added first
    Quad({0, 0, 40}, {20, 20, 1}, {0, 0, 1, 1});
    auto shot = Frame();
    EXPECT_TRUE(Near(shot->Pixel(540, 960), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(shot->Pixel(540, 700), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(shot->Pixel(5, 5), {0, 0, 0, 1}));
}

TEST_F(WorldGeometryTest, HigherSortingOrderDrawsOnTopWhateverItsDepth) {
    Quad({0, 0, 40}, {2, 2, 1}, {0, 1, 0, 1}).sortingOrder = 1;
    Quad({0, 0, 20}, {4, 4, 1}, {1, 0, 0, 1});
    EXPECT_TRUE(Near(Frame()->Pixel(540, 960), {0, 1, 0, 1}));
}

TEST_F(WorldGeometryTest, FacesCrossingTheNearPlaneAreClippedNotDropped) {
    // A floor running from behind the camera to far ahead, below it.
    GameObject& floor = engine.CreateObject("floor");
    floor.transform().localPosition = {0, -2, 20};
    floor.transform().localEulerAngles = {90, 0, 0};
    floor.transform().localScale = {4, 60, 1};
    auto& mesh = floor.AddComponent<MeshRenderer>();
    mesh.mesh = Mesh::Quad();
    mesh.material->color = {1, 1, 0, 1};
    auto shot = Frame();
    EXPECT_TRUE(Near(shot->Pixel(540, 1900), {1, 1, 0, 1}));  // right below the camera
    EXPECT_TRUE(Near(shot->Pixel(540, 1100), {1, 1, 0, 1}));  // far ahead
    EXPECT_TRUE(Near(shot->Pixel(540, 900), {0, 0, 0, 1}));   // above the horizon
}

TEST_F(WorldGeometryTest, TextureOffsetWrapsTheTexture) {
    // A picture with a red left half and a blue right half, drawn and read back.
    auto painter = Renderer::Create({.headless = true, .width = 54, .height = 96});
    painter->Clear({0, 0, 0, 1});
    painter->DrawQuad(0, 0, 540, 1920, {1, 0, 0, 1}, nullptr);
    painter->DrawQuad(540, 0, 540, 1920, {0, 0, 1, 1}, nullptr);
    auto halves = ReadBack(*painter);
    ASSERT_TRUE(halves);

    MeshRenderer& quad = Quad({0, 0, 10}, {6, 6, 1}, {1, 1, 1, 1});
    quad.material->texture = halves;
    auto plain = Frame();
    EXPECT_TRUE(Near(plain->Pixel(300, 960), {1, 0, 0, 1}));
    EXPECT_TRUE(Near(plain->Pixel(780, 960), {0, 0, 1, 1}));

    // Shifted by half a width, the halves swap places rather than smear the edge colour.
    quad.material->textureOffset = {0.5f, 0};
    auto shifted = Frame();
    EXPECT_TRUE(Near(shifted->Pixel(300, 960), {0, 0, 1, 1}));
    EXPECT_TRUE(Near(shifted->Pixel(780, 960), {1, 0, 0, 1}));
}

TEST_F(WorldGeometryTest, BoxesHideTheirBackFaces) {
    GameObject& object = engine.CreateObject("box");
    object.transform().localPosition = {0, 0, 10};
    object.transform().localScale = {4, 4, 4};
    auto& box = object.AddComponent<MeshRenderer>();
    box.material->color = {1, 1, 1, 1};
    WorldGeometry geometry;
    box.Collect(camera->transform().WorldToLocal(), geometry);
    EXPECT_EQ(geometry.FaceCount(), 6u);
    auto shot = Frame();
    // Only the front face shows, shaded by the fixed light; the centre is lit evenly.
    const Color centre = shot->Pixel(540, 960);
    EXPECT_GT(centre.r, 0.5f);
    EXPECT_TRUE(Near(centre, shot->Pixel(560, 980)));
}

}  // namespace
}  // namespace engine
