/*
 * Builds the ways a play can end: the revive offer with its countdown, the game over sequence and
 * the two completion banners. Each is made hidden, and pointers to the animated pieces go into
 * GameSceneObjects, through which they can be started. The looks are AnimationPose functions that
 * set scales, alphas, texts and pictures from the animation's name and its progress from 0 to 1,
 * so a frame does not depend on the one before. BuildGameOver needs a mask that already has its
 * Image.
 */
#include "game/scenes/GameSceneEndings.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "game/common/NumberText.h"
#include "game/gameplay/AnimationCallBack.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameSceneObjects.h"
#include "game/gameplay/NoteManager.h"
#include "game/scenes/AnimationPose.h"
#include "game/scenes/SceneParts.h"

namespace GameSceneEndings {
namespace {

using namespace SceneParts;
using engine::Color;
using engine::GameObject;
using PoseCurves::Mix;
using PoseCurves::Phase;

constexpr float GameOverSeconds = 1.4f;     // "animation": the shade falls, the title lands
constexpr float GameOverOutSeconds = 0.9f;  // "animation2": the title sinks into black
constexpr float CompletionSeconds = 2.6f;   // "Play": band, title, stars, score

void Scale(GameObject& object, float x, float y) {
    object.transform().localScale = {x, y, 1};
}

// A skeleton that drives a look and does not show its own label.
engine::SkeletonAnimation& Skeleton(GameObject& object) {
    auto& skeleton = object.AddComponent<engine::SkeletonAnimation>();
    skeleton.color.a = 0;
    return skeleton;
}

// Overshoots a little before it settles: a pop.
float Pop(float t) {
    // Starts at 0 and ends at 1, as the sine is zero at both ends. In between it adds up to 35
    // percent: 0.5 gives 0.675, and 0.95 gives about 1.002, the slight overshoot before the end.
    return t * (1 + 0.35f * std::sin(std::numbers::pi_v<float> * t));
}

// Both banners come from here and differ in name, caption and colour. The Animator's "Play" state
// carries the length and a callback to the AnimationCallBack on the same root, while the
// AnimationPose beside it does the drawing.
engine::Animator& BuildCompletionAnimation(GameObject& parent, const char* name, const char* caption,
                                           Color colour) {
    GameObject& root = Layer(name, &parent);
    GameObject& band = Rect("band", &root, {0.5f, 0.5f}, {0, 40}, {1080, 440});
    auto& bandImage = Picture(band, {0.03f, 0.02f, 0.08f, 0.82f});
    bandImage.raycastTarget = false;
    GameObject& lineTop = Rect("line_top", &root, {0.5f, 0.5f}, {0, 260}, {1080, 8});
    GameObject& lineBottom = Rect("line_bottom", &root, {0.5f, 0.5f}, {0, -180}, {1080, 8});
    Picture(lineTop, colour).raycastTarget = false;
    Picture(lineBottom, colour).raycastTarget = false;
    auto& title = Label(Rect("text_title", &root, {0.5f, 0.5f}, {0, 160}, {1060, 170}), caption, 130, colour);
    auto starOn = UiPicture("star_on");
    auto starOff = UiPicture("star_off");
    GameObject* stars[3];
    for (int i = 0; i < 3; ++i) {
        stars[i] = &Rect("star_" + std::to_string(i + 1), &root, {0.5f, 0.5f},
                         {-150.0f + 150.0f * static_cast<float>(i), 10}, {120, 120});
        auto& star = Picture(*stars[i], {1, 0.85f, 0.2f, 1}, "star_off");
        star.sprite = starOff;  // the very picture the pose shows for a star not earned
        star.raycastTarget = false;
    }
    auto& score = Label(Rect("text_score", &root, {0.5f, 0.5f}, {0, -110}, {900, 80}), "", 60);

    auto& callBack = root.AddComponent<AnimationCallBack>();
    auto& animator = root.AddComponent<engine::Animator>();
    animator.AddState("Play", CompletionSeconds, [&callBack] { callBack.AnimationCompletedCallBack(); });
    // The star pointers and both star pictures are copied, because those are locals of this call
    // and the pose runs after it has returned. What is captured by reference lives on under the
    // root.
    root.AddComponent<AnimationPose>().pose = [=, &band, &lineTop, &lineBottom, &title, &score](
                                                  std::string_view, float p) {
        Scale(band, 1, Phase(p, 0, 0.12f));
        Scale(lineTop, Phase(p, 0.04f, 0.2f), 1);
        Scale(lineBottom, Phase(p, 0.04f, 0.2f), 1);
        const float landed = Phase(p, 0.08f, 0.28f);
        const float size = Mix(2.6f, 1, landed);
        Scale(title.gameObject(), size, size);
        title.color.a = Phase(p, 0.08f, 0.22f);
        // Asked for again on every pose, so stars and score follow the GameManager while the
        // banner plays. Without an instance both count as 0.
        const int earned = GameManager::instance ? GameManager::instance->StarsShown() : 0;
        for (int i = 0; i < 3; ++i) {
            // The stars pop one after another. The third runs from 0.48 to 0.58 of the 2.6
            // seconds, about 1.25 to 1.51 s in, when the score has already begun to fade in at
            // 0.55.
            const float from = 0.3f + 0.09f * static_cast<float>(i);
            const float pop = Pop(Phase(p, from, from + 0.1f));
            Scale(*stars[i], pop, pop);
            if (auto* image = stars[i]->GetComponent<engine::Image>())
                image->sprite = i < earned ? starOn : starOff;
        }
        const int points = GameManager::instance ? GameManager::instance->Score() : 0;
        score.text = "Score " + NumberText::Grouped(points);
        score.color.a = Phase(p, 0.55f, 0.7f);
    };
    root.SetActive(false);
    return animator;
}

}  // namespace

GameObject& BuildRevivePanel(GameObject& loadingMask, NoteManager& notes, GameSceneObjects& objects) {
    GameObject& revive = Layer("panel_revive", &loadingMask);
    Picture(revive, {0.03f, 0.02f, 0.07f, 0.8f});
    Picture(Rect("card", &revive, {0.5f, 0.5f}, {0, -20}, {920, 1080}), {0.14f, 0.1f, 0.3f, 1}, "panel")
        .raycastTarget = false;
    Label(Rect("Title", &revive, {0.5f, 0.5f}, {0, 400}, {860, 120}), "Out of life!", 72,
          {1, 0.42f, 0.5f, 1});
    revive.SetActive(false);
    GameObject& countdown = Rect("animation_revive", &revive, {0.5f, 0.5f}, {0, 120}, {600, 300});
    objects.reviveCountdown = &Skeleton(countdown);
    // The length comes from GameManager, as does the time left in the pose below, so the number
    // and the bar run out together with the animation.
    objects.reviveCountdown->AddAnimationData("start2", static_cast<float>(GameManager::ReviveSeconds));
    auto& number = Label(Rect("text_count", &countdown, {0.5f, 0.5f}, {0, 10}, {600, 280}), "", 220);
    Picture(Rect("bar_bg", &countdown, {0.5f, 0.5f}, {0, -170}, {640, 24}), {0.2f, 0.2f, 0.25f, 1},
            "progress_bg")
        .raycastTarget = false;
    auto& bar = Picture(Rect("bar", &countdown, {0.5f, 0.5f}, {0, -170}, {640, 24}), {1, 0.42f, 0.5f, 1},
                        "progress_fill");
    bar.raycastTarget = false;
    auto& pose = countdown.AddComponent<AnimationPose>();
    pose.pose = [&number, &bar](std::string_view, float progress) {
        const float left = static_cast<float>(GameManager::ReviveSeconds) * (1 - progress);
        // Rounds to the nearest second, with halves going down: 3.6 s left gives ceil(3.1) = 4,
        // while 3.5 gives ceil(3.0) = 3. The number therefore changes at the half seconds, and 0
        // stands during the last half. The clamp keeps the figure between 0 and 10.
        const int shown = std::clamp(static_cast<int>(std::ceil(left - 0.5f)), 0, 10);
        number.text = std::to_string(shown);
        // Each new number lands big and settles within its second.
        const float sinceTick = 1 - (left - 0.5f - std::floor(left - 0.5f));
        // `sinceTick` is the time since the number last changed. Just after a change the size is
        // close to 1.3; at 3.2 s left, 0.3 s after the change, it is 1 + 0.3 * 0.1 * 0.1 = 1.003.
        // From a third of a second on, max holds the term at 0, as squaring a negative value would
        // make the number grow again.
        const float punch = 1 + 0.3f * std::pow(std::max(0.0f, 1 - sinceTick * 3), 2.0f);
        Scale(number.gameObject(), punch, punch);
        number.color = shown <= 3 ? Color{1, 0.42f, 0.5f, 1} : Color{1, 1, 1, 1};
        bar.fillAmount = 1 - progress;
    };

    Label(Rect("text_hint", &revive, {0.5f, 0.5f}, {0, -150}, {860, 80}),
          "Watch a video to play on with full life", 40, {0.8f, 0.82f, 0.95f, 1});
    IconButton("watch", &revive, {0, -300}, {640, 150}, "Revive", "button_primary", "button_video",
               [&notes] { notes.ClickRevive(); });
    Skin(Button("giveup", &revive, {0.5f, 0.5f}, {0, -460}, {520, 120}, "Give up",
                [&notes] { notes.GiveUpRevive(); }),
         "button_secondary");
    return revive;
}

void BuildGameOver(GameObject& gameoverMask, GameSceneObjects& objects) {
    GameObject& root = Layer("animation_gameover", &gameoverMask);
    auto& skeleton = Skeleton(root);
    objects.gameOver = &skeleton;
    skeleton.AddAnimationData("animation", GameOverSeconds);
    skeleton.AddAnimationData("animation2", GameOverOutSeconds);
    // The mask's own picture is the shade: it stays dark once the animation object is hidden,
    // until the result screen opens.
    auto& shade = *gameoverMask.GetComponent<engine::Image>();
    GameObject& band = Rect("band", &root, {0.5f, 0.5f}, {0, 0}, {1080, 320});
    auto& bandImage = Picture(band, {0.32f, 0.02f, 0.08f, 0});
    bandImage.raycastTarget = false;
    GameObject& titleRect = Rect("text_gameover", &root, {0.5f, 0.5f}, {0, 30}, {1060, 200});
    auto& title = Label(titleRect, "GAME OVER", 150, {1, 0.32f, 0.4f, 0});
    auto& sub =
        Label(Rect("text_sub", &root, {0.5f, 0.5f}, {0, -95}, {900, 70}), "Out of life", 44, {1, 1, 1, 0});
    root.AddComponent<AnimationPose>().pose = [&shade, &band, &bandImage, &title, &sub](std::string_view name,
                                                                                        float p) {
        // These values apply when neither name below matches: no shade, a band of no height and
        // unseen texts. Each branch sets only what differs from them.
        float shadeAlpha = 0, bandScale = 0, titleScale = 1, titleAlpha = 0, subAlpha = 0, sink = 0;
        if (name == "animation") {
            shadeAlpha = 0.65f * Phase(p, 0, 0.35f);
            bandScale = Phase(p, 0.05f, 0.3f);
            titleScale = Mix(2.4f, 1, Phase(p, 0.15f, 0.45f));
            titleAlpha = Phase(p, 0.15f, 0.35f);
            subAlpha = Phase(p, 0.5f, 0.75f);
        } else if (name == "animation2") {
            const float out = Phase(p, 0.1f, 1);
            // Picks up at 0.65, where "animation" left the shade, so the two join without a jump,
            // and goes on to full darkness.
            shadeAlpha = Mix(0.65f, 1, Phase(p, 0, 1));
            bandScale = 1;
            titleAlpha = subAlpha = 1 - out;
            // Moves the title down from y = 30 to -90 as it fades. The smaller line below it fades
            // in place.
            sink = 120 * out;
        }
        shade.color.a = shadeAlpha;
        Scale(band, 1, bandScale);
        // During "animation" the alpha stays at 0.85, since the band appears by growing in height;
        // it fades only in "animation2".
        bandImage.color.a = 0.85f * (1 - Phase(name == "animation2" ? p : 0, 0.1f, 1));
        Scale(title.gameObject(), titleScale, titleScale);
        title.color.a = titleAlpha;
        engine::RectTransform::Of(title.gameObject()).SetAnchoredPosition({0, 30 - sink});
        sub.color.a = subAlpha;
    };
    root.SetActive(false);
}

void BuildCompletion(GameObject& canvas, GameSceneObjects& objects) {
    // Both banners share this parent and start hidden, each with its own Animator, so the one that
    // fits the result can be shown alone.
    GameObject& endings = Layer("animation", &canvas);
    objects.completed =
        &BuildCompletionAnimation(endings, "animation_completed", "COMPLETED", {0.45f, 0.85f, 1, 1});
    objects.fullCombo =
        &BuildCompletionAnimation(endings, "animation_fullcombo", "FULL COMBO!", {1, 0.85f, 0.3f, 1});
}

}  // namespace GameSceneEndings
