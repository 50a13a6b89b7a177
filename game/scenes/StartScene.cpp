/*
 * Registers the title scene and builds its whole object tree in code. The logo, lanes and prompt
 * each pair a looping SkeletonAnimation, which starts disabled, with an AnimationPose function
 * that turns the loop's progress into a scale, a position or an opacity. StartSceneEffectInit
 * receives these three objects and the music source, to start them in stages. GameLogin sits on a
 * full-screen object and receives the loading, terms and confirm objects through its fields, so it
 * is created before the builders that fill them.
 */
#include "game/scenes/StartScene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "game/common/ConfirmDialog.h"
#include "game/common/EffectAudioManager.h"
#include "game/common/ResourceFiles.h"
#include "game/contract/ButtonNames.h"
#include "game/contract/HostMessages.h"
#include "game/scenes/AnimationPose.h"
#include "game/scenes/ConfirmDialogTemplate.h"
#include "game/scenes/SceneParts.h"
#include "game/shell/GameLogin.h"
#include "game/shell/SongScanBar.h"
#include "game/shell/StartSceneEffectInit.h"
#include "game/shell/StartUp.h"
#include "game/toolkit/SDKManager.h"

using namespace SceneParts;
using engine::Color;
using engine::GameObject;

namespace {

constexpr float BeatSeconds = 0.6f;  // the title music's beat, 100 bpm
// 2.4 seconds, the loop length of both the logo and the lanes; the prompt's loop is half that, so
// the three keep to the same beat.
constexpr float BarSeconds = 4 * BeatSeconds;
constexpr Color Soft{0.78f, 0.76f, 0.95f, 1};
const Color LaneColours[] = {
    {0.35f, 0.9f, 1, 1}, {1, 0.4f, 0.75f, 1}, {0.35f, 0.9f, 1, 1}, {1, 0.4f, 0.75f, 1}};

// Runs between -1 and 1. With a whole number of cycles it is 0 at both ends of the loop, so the
// pose doesn't jump when the animation repeats.
float Wave(float progress, float cycles) {
    return std::sin(2 * std::numbers::pi_v<float> * cycles * progress);
}

// A title animation: a looping skeleton that waits, disabled, for the staged effects.
engine::SkeletonAnimation& TitleSkeleton(GameObject& object, const char* animation, float seconds) {
    auto& skeleton = object.AddComponent<engine::SkeletonAnimation>();
    skeleton.color.a = 0;  // the look is the pose's, not the stand-in's label
    // The skeleton serves as the clock here: a named animation of this length, looped, whose
    // progress drives the pose.
    skeleton.AddAnimationData(animation, seconds);
    skeleton.SetAnimation(0, animation, true);
    skeleton.SetEnabled(false);
    return skeleton;
}

// The logo breathes once a bar.
GameObject& BuildLogo(GameObject& canvas) {
    GameObject& title = Rect("animation_title", &canvas, {0.5f, 0.5f}, {0, 420}, {900, 320});
    GameObject& logo = Layer("logo", &title);
    Picture(logo, {1, 1, 1, 1}, "logo").raycastTarget = false;
    TitleSkeleton(title, "idle", BarSeconds);
    // The pose scales the child and leaves the title object's own transform alone. The size is
    // 1.035 a quarter of the way through the bar and 0.965 at three quarters.
    title.AddComponent<AnimationPose>().pose = [&logo](std::string_view, float p) {
        const float size = 1 + 0.035f * Wave(p, 1);
        logo.transform().localScale = {size, size, 1};
    };
    return title;
}

// Four lanes run down from the logo; a light falls down each on the beat.
GameObject& BuildLanes(GameObject& canvas) {
    GameObject& lanes = Rect("animation_lanes", &canvas, {0.5f, 0.5f}, {0, -120}, {720, 700});
    TitleSkeleton(lanes, "beat", BarSeconds);
    GameObject* lights[4];
    for (int lane = 0; lane < 4; ++lane) {
        // The lanes stand at -270, -90, 90 and 270; each is 150 wide, which leaves gaps of 30 and
        // fills the 720 evenly.
        const float x = -270.0f + 180.0f * static_cast<float>(lane);
        Picture(Rect("lane" + std::to_string(lane + 1), &lanes, {0.5f, 0.5f}, {x, 0}, {150, 700}),
                {0.12f, 0.1f, 0.26f, 0.75f})
            .raycastTarget = false;
        lights[lane] = &Rect("note" + std::to_string(lane + 1), &lanes, {0.5f, 0.5f}, {x, 300}, {130, 36});
        Picture(*lights[lane], LaneColours[lane], lane % 2 ? "note_flick" : "note_tap").raycastTarget = false;
    }
    Picture(Rect("line", &lanes, {0.5f, 0.5f}, {0, -300}, {720, 10}), {1, 1, 1, 0.9f}, "judge_line")
        .raycastTarget = false;
    // The array of pointers is copied into the lambda, since the local one ends with this
    // function. The lights are children of the object that carries the pose.
    lanes.AddComponent<AnimationPose>().pose = [lights](std::string_view, float p) {
        for (int lane = 0; lane < 4; ++lane) {
            // Each lane's light starts a beat after the one before and reaches the line on its beat.
            float run = p * 4 - static_cast<float>(lane);
            // Wraps `run` into 0 to 4 beats, also when it is negative. At p = 0.125, lane 3 has
            // 0.5 - 3 = -2.5, which becomes 1.5: its light fell in the bar before.
            run -= std::floor(run / 4) * 4;
            // The fall takes one beat, from y 300 to the line at -300, and then holds. The light
            // stays on the line for another quarter of a beat (0.15 s) and is transparent until
            // its next turn.
            const float fall = std::fmin(run, 1.0f);
            auto& rect = engine::RectTransform::Of(*lights[lane]);
            rect.SetAnchoredPosition({rect.AnchoredPosition().x, 300 - 600 * fall});
            if (auto* image = lights[lane]->GetComponent<engine::Image>())
                image->color.a = run < 1.25f ? 1 : 0;
        }
    };
    return lanes;
}

// "Tap to start" glows on and off.
GameObject& BuildTapPrompt(GameObject& canvas) {
    GameObject& prompt = Rect("animation_tap", &canvas, {0.5f, 0.5f}, {0, -620}, {900, 100});
    auto& text = Label(Layer("Text", &prompt), "Tap to start", 64);
    TitleSkeleton(prompt, "blink", 2 * BeatSeconds);
    prompt.AddComponent<AnimationPose>().pose = [&text](std::string_view, float p) {
        // The opacity swings between 0.3 and 1, so the prompt never vanishes altogether.
        text.color.a = 0.65f + 0.35f * Wave(p, 1);
    };
    return prompt;
}

void BuildLoading(GameObject& canvas, GameLogin& login) {
    GameObject& mask = Rect("loadingMask", &canvas, {0.5f, 0}, {0, 120}, {900, 80});
    GameObject& indicator = Layer("loadUI", &mask);
    Label(indicator, "Preparing the video player...", 30, Soft);
    GameObject& failed = Layer("loadFailedText", &mask);
    Label(failed, "The video player is not available", 30, {1, 0.5f, 0.55f, 1});
    // The two messages fill the same mask, so the failure text starts hidden and only the loading
    // text shows.
    failed.SetActive(false);
    login.loadingMask = &mask;
    login.loadUI = &indicator;
    login.loadFailedText = &failed;
}

// Over the loading indicator: the songs folders' scan while it runs behind the title.
void BuildSongScan(GameObject& canvas) {
    GameObject& holder = Rect("songScan", &canvas, {0.5f, 0}, {0, 250}, {760, 90});
    // The component sits on the holder, which stays active, and only the child "bar" is hidden;
    // hiding the holder instead would switch off the component with it.
    auto& scan = holder.AddComponent<SongScanBar>();
    GameObject& bar = Layer("bar", &holder);
    scan.label = &Label(Rect("text_scan", &bar, {0.5f, 1}, {0, -20}, {760, 40}), "", 30, Soft);
    Picture(Rect("track", &bar, {0.5f, 0}, {0, 12}, {700, 14}), {0.12f, 0.1f, 0.26f, 0.9f}).raycastTarget =
        false;
    // The fill has the same rectangle as the track and lies over it; its fillAmount, 0 at first,
    // decides how much of the track is covered.
    scan.fill = &Picture(Rect("fill", &bar, {0.5f, 0}, {0, 12}, {700, 14}), LaneColours[0]);
    scan.fill->raycastTarget = false;
    scan.fill->fillAmount = 0;
    scan.bar = &bar;
    bar.SetActive(false);
}

void BuildTerms(GameObject& canvas, GameLogin& login) {
    GameObject& mask = Layer("UnlockMask", &canvas);
    Picture(mask, {0.03f, 0.02f, 0.07f, 0.8f});
    GameObject& card = Rect("panel", &mask, {0.5f, 0.5f}, {0, 0}, {920, 1100});
    Picture(card, {0.14f, 0.1f, 0.3f, 1}, "panel");
    Label(Rect("Title", &card, {0.5f, 0.5f}, {0, 440}, {800, 100}), "Terms of Use", 64);
    Label(Rect("Text", &card, {0.5f, 0.5f}, {0, 230}, {780, 260}),
          "Welcome to fourbeat! Before you play, please read our Terms of Service and our Privacy "
          "Policy. Tap Accept to agree to both.",
          38, Soft);
    struct Choice {
        const char* name;
        const char* caption;
        float y;
        const char* skin;
    };
    for (const Choice& choice :
         {Choice{ButtonNames::TermsOfService, "Terms of Service", 10, "button_secondary"},
          Choice{ButtonNames::PrivacyPolicy, "Privacy Policy", -150, "button_secondary"},
          Choice{ButtonNames::AcceptTerms, "Accept", -360, "button_primary"}}) {
        // The button's name doubles as the message to GameLogin, whose one handler tells the
        // choices apart. The lambda holds its own string, so it doesn't depend on the loop's
        // `choice`.
        Skin(Button(choice.name, &card, {0.5f, 0.5f}, {0, choice.y}, {640, 130}, choice.caption,
                    [&login, type = std::string(choice.name)] { login.OnClickButton(type); }),
             choice.skin);
    }
    GameObject& close = Rect("close", &card, {1, 1}, {-60, -60}, {96, 96});
    Picture(close, {0.9f, 0.3f, 0.4f, 1}, "button_close");
    // Comes after Picture, which gives the object the graphic that Clickable needs.
    Clickable(close, [&login] { login.OnClickButton(ButtonNames::CloseTerms); });
    mask.SetActive(false);
    login.unlockMask = &mask;
}

}  // namespace

void StartScene::Register(engine::Engine& engine) {
    // Only hands the engine a way to build the scene; nothing is created until the engine calls
    // it.
    engine.RegisterScene(Name, [] { Build(); });
}

void StartScene::Build() {
    engine::CreateObject("EffectAudio").AddComponent<EffectAudioManager>();
    StartUp::LoadCatalogue();

    GameObject& canvas = Layer("Canvas", nullptr);
    Picture(Layer("background", &canvas), {0.2f, 0.15f, 0.4f, 1}, "background_main").raycastTarget = false;
    // The whole screen is the start button: the terms panel, when shown, lies over it.
    GameObject& screen = Layer(HostMessages::StartScreen, &canvas);
    // Fully transparent: it is there to catch taps, not to be seen. The decorations built after it
    // turn raycastTarget off, or they would take the taps meant for this object.
    Picture(screen, {0, 0, 0, 0});
    auto& login = screen.AddComponent<GameLogin>();

    auto& effects = engine::CreateObject("StartSceneEffect").AddComponent<StartSceneEffectInit>();
    // The elements of a braced list are evaluated from left to right, so the objects also join the
    // canvas in this order.
    effects.AnimArr = {&BuildLogo(canvas), &BuildLanes(canvas), &BuildTapPrompt(canvas)};
    BuildLoading(canvas, login);
    BuildSongScan(canvas);
    BuildTerms(canvas, login);
    // Built last, so that the dialog comes after the terms panel among the canvas's children.
    login.confirm = &ConfirmDialogTemplate::Build(canvas);

    auto& music = engine::CreateObject("bgm").AddComponent<engine::AudioSource>();
    music.clip = ResourceFiles::Sound(Music);
    music.loop = true;
    music.group = engine::AudioGroup::Music;
    // Nothing here plays the source; it is handed over to be started with the staged effects.
    effects.bgm = &music;
    // Opened directly (a developer's --scene), the toolkit is up already.
    if (!TavrentTools::SDKManager::IsUp()) effects.SDKManager = &StartUp::ToolkitRoot();
}
