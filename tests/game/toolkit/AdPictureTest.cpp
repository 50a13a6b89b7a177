// What the player sees: a rewarded video over a scene with a toast, drawn headless.

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneRenderer.h"
#include "tests/game/toolkit/AdScene.h"

namespace {

// Screenshot pixel of a layout point (the picture is half the layout's size; y from the top).
engine::Color At(const engine::Texture& shot, float x, float yFromBottom) {
    return shot.Pixel(static_cast<int>(x / 2),
                      static_cast<int>((engine::Renderer::LayoutHeight - yFromBottom) / 2));
}

TEST(AdPicture, RewardedVideoAndToastOverTheScene) {
    LogCapture log;
    engine::AdSimulation simulation;
    simulation.videoSeconds = 5;
    AdScene scene(simulation);
    engine::GameObject& background = scene.engine->CreateObject("Background");
    background.AddComponent<engine::Image>().color = {0.2f, 0.45f, 0.9f, 1};
    engine::RectTransform::Of(background).StretchToParent();
    background.SetAsFirstSibling();
    scene.Frame();

    ToastManager::Instance()->ShowToast("Get 100 coins!");
    ASSERT_TRUE(scene.manager->ShowRewardedAd([](bool) {}));
    scene.Frame(1.2);

    auto renderer = engine::Renderer::Create({.headless = true, .width = 540, .height = 960});
    ASSERT_TRUE(renderer);
    engine::SceneRenderer::Draw(*scene.engine, *renderer);
    renderer->Present();
    const TempFolder folder;
    const auto file = folder / "ad-picture.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file));
    auto shot = engine::Texture::LoadFromFile(file);
    ASSERT_TRUE(shot);

    const engine::Color scene_ = At(*shot, 60, 1500);  // the scene, dimmed by the ad's backdrop
    EXPECT_LT(scene_.b, 0.9f * 0.5f);
    EXPECT_GT(scene_.b, scene_.r);
    const engine::Color panel = At(*shot, 120, 1400);  // the video's panel
    EXPECT_LT(panel.r, 0.2f);
    EXPECT_LT(panel.b, 0.2f);
    const engine::Color close = At(*shot, 1080 - 150, 1920 - 90);  // the close button
    EXPECT_GT(close.r, 0.8f);
    const engine::Color toast = At(*shot, 160, 490);  // the toast's box, under the backdrop
    EXPECT_LT(toast.b, scene_.b);
    const engine::GameObject* countdown = scene.engine->Find("AdRewarded/Panel/AdCountdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetComponent<engine::Text>()->text, "Reward in 4");
}

}  // namespace
