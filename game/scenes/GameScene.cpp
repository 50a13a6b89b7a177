/*
 * Builds one play of the game: cameras, lanes with their judgement volumes, the heads-up display,
 * touch pads, and the loading, pause and end panels. Build creates one shared GameSceneObjects,
 * lets the managers hold it, and passes it through the Build... helpers, which fill it with
 * pointers to what they make. The world comes first, because the screen parts laid over it
 * (hit-error bar, lane cover, key pads) find world objects by name and project them through the
 * main camera to get their places. Buttons call back into NoteManager or GameSceneButtonContrller
 * by reference.
 */
#include "game/scenes/GameScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Texture.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "game/common/EffectAudioManager.h"
#include "game/common/EngineCalls.h"
#include "game/contract/ButtonNames.h"
#include "game/contract/HostMessages.h"
#include "game/gameplay/ButtonManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameSceneButtonContrller.h"
#include "game/gameplay/HoldBodyClip.h"
#include "game/gameplay/HoldChecker.h"
#include "game/gameplay/LaneKeyLabels.h"
#include "game/gameplay/LaneKeys.h"
#include "game/gameplay/LifeShader.h"
#include "game/gameplay/Mover.h"
#include "game/gameplay/NoteChecker.h"
#include "game/gameplay/NoteManager.h"
#include "game/gameplay/NoteObject.h"
#include "game/gameplay/ResultObject.h"
#include "game/library/YoutubeManager.h"
#include "game/player/PlayerLocalData.h"
#include "game/scenes/AnimationPose.h"
#include "game/scenes/GameSceneEndings.h"
#include "game/scenes/GameSceneGuide.h"
#include "game/scenes/GameSceneHitErrorBar.h"
#include "game/scenes/GameSceneLoading.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/SettingLayer.h"

namespace {

using namespace SceneParts;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr float LaneSpacing = 3.2f;  // lane centres apart, world units
constexpr float LaneLength = 80;     // floor from behind the line to past the spawn point
// The floor is centred at 44 - 80 / 2 = 4, so it ends at TrackEndZ and reaches back to z = -36,
// four units behind the judgement line at -32.
constexpr float FloorCentreZ = GameScene::TrackEndZ - LaneLength / 2;
constexpr float CountdownSeconds = 3;  // the "start" animation: three counts of a second
constexpr float KeyLabelY = 20;        // the hold key's letter, above the pad's centre
constexpr float FlickLabelY = -22;     // its flick key, below it and above the rim

// ---- Templates

// The looks of the notes, made once per scene: every note built from the templates shares them.
struct NoteLooks {
    std::shared_ptr<engine::Material> tap = Look({0.35f, 0.9f, 1, 1}, "note_tap");
    std::shared_ptr<engine::Material> flick = Look({1, 0.3f, 0.45f, 1}, "note_flick");
    std::shared_ptr<engine::Material> holdHead = Look({1, 0.85f, 0.25f, 1}, "note_hold_head");
    std::shared_ptr<engine::Material> holdBody = Look({1, 0.85f, 0.25f, 0.7f}, "note_hold_body");
    std::shared_ptr<engine::Material> holdTail = Look({1, 0.85f, 0.25f, 1}, "note_hold_tail");
};

// Makes a fresh note on every call, starting with the tap look. It also carries the flick and hold
// materials, so its look can change without a new material being made for each note.
GameObject& NoteTemplate(const NoteLooks& looks) {
    GameObject& note = engine::CreateObject("Note");
    // The size sits on the note itself, so the unit cube below, a child at scale 1, takes it over.
    // NoteDepth comes from the motion rules, which keeps the drawn depth equal to the depth they
    // count with.
    note.transform().localScale = {2.6f, 0.3f, GameScene::NoteDepth};
    // Continuous: a long frame must not carry a note through the judgement volume unseen.
    note.AddComponent<engine::BoxTrigger>().continuous = true;
    note.AddComponent<Mover>();
    auto& look = note.AddComponent<NoteObject>();
    look.TapMaterial = looks.tap;
    look.flickMaterial = looks.flick;
    look.holdMaterial = looks.holdHead;
    Mesh("Cube", &note, {}, {1, 1, 1}, look.TapMaterial);
    return note;
}

// The mesh is a child so that it can be hidden on its own: the body object stays active, and its
// Mover and HoldBodyClip go on working while nothing is drawn.
GameObject& HoldBodyTemplate(const NoteLooks& looks) {
    GameObject& body = engine::CreateObject("HoldBody");
    body.AddComponent<engine::BoxTrigger>().continuous = true;
    body.AddComponent<Mover>();
    body.AddComponent<NoteObject>();
    body.AddComponent<HoldBodyClip>().farZ = GameScene::TrackEndZ;
    // Hidden until the clip has placed it: a body spawns far out past the track.
    Mesh("Cube", &body, {}, {0.75f, 0.1f, 1}, looks.holdBody).SetActive(false);
    return body;
}

// Unlike the note and the body, the tail has neither a Mover nor a trigger: it does not travel or
// get judged by itself. The whole object starts inactive, not just its mesh.
GameObject& HoldTailTemplate(const NoteLooks& looks) {
    GameObject& tail = engine::CreateObject("HoldTail");
    Mesh("Cube", &tail, {}, {0.86f, 0.1f, 0.33f}, looks.holdTail);
    tail.SetActive(false);  // the body's clip shows it once it is on the track
    return tail;
}

// ---- World

void BuildCameras(GameSceneObjects& objects) {
    std::size_t made = 0;
    // All three cameras stand at the same place with the same tilt, so their pictures line up.
    // They differ in what they draw and when: BG takes layer 1 (the floors) at depth -1, Main
    // layer 0 at depth 0, Particle layer 2 at depth 1. An object in a layer outside these three
    // masks would not be drawn. The order of the names is also the order in `objects.cameras`: 0
    // is BG, 1 Main, 2 Particle.
    for (const char* name : {"BG Camera", "Main Camera", "Particle Camera"}) {
        GameObject& camera = Object(name, nullptr, {0, 14, -51});
        camera.transform().localEulerAngles = {20, 0, 0};
        auto& lens = camera.AddComponent<engine::Camera>();
        lens.backgroundColor = {0.04f, 0.03f, 0.09f, 1};
        lens.depth = std::string(name) == "BG Camera" ? -1 : (std::string(name) == "Main Camera" ? 0 : 1);
        lens.cullingMask =
            std::string(name) == "BG Camera" ? 1u << 1 : (std::string(name) == "Main Camera" ? 1u : 1u << 2);
        objects.cameras[made++] = &lens;
    }
}

float LaneX(int lane) {
    // 2.5 is the middle of the lane numbers 1 to 4, so the lanes lie evenly about x = 0: their
    // centres come out at -4.8, -1.6, 1.6 and 4.8. Another number of lanes needs another middle
    // here.
    return (static_cast<float>(lane) - 2.5f) * LaneSpacing;
}

void BuildLanes(NoteManager& notes, GameSceneObjects& objects) {
    // Run this once per scene: it appends to `notes.pathList`. The names given here ("floor1",
    // "judgeLine", "path1/4key") are looked up later by the functions that lay screen parts over
    // the lanes, so a rename has to be made in both places.
    GameObject& background = Object("Background", nullptr);
    for (int lane = 1; lane <= NoteManager::LaneCount; ++lane) {
        Color floor = lane % 2 ? Color{0.13f, 0.12f, 0.24f, 1} : Color{0.1f, 0.09f, 0.2f, 1};
        auto& mesh = Mesh("floor" + std::to_string(lane), &background, {LaneX(lane), -0.05f, FloorCentreZ},
                          {LaneSpacing - 0.15f, LaneLength, 1}, Look(floor), true);
        // Layer 1 is in the mask of the BG Camera alone, which puts the floors beneath whatever
        // the other two cameras draw.
        mesh.GetComponent<engine::MeshRenderer>()->layer = 1;
    }
    GameObject& glow = Mesh("line_effect", &background, {0, 0.02f, Mover::LineZ}, {LaneSpacing * 4, 1.2f, 1},
                            Look({0.5f, 0.8f, 1, 0.6f}), true);
    glow.SetActive(false);
    objects.lineEffect = &glow;
    Mesh("judgeLine", &background, {0, 0.01f, Mover::LineZ}, {LaneSpacing * 4, 0.5f, 1},
         Look({1, 1, 1, 0.9f}, "judge_line"), true);

    GameObject& keyMeshes = Object("GameObject", nullptr);
    for (int lane = 1; lane <= NoteManager::LaneCount; ++lane) {
        std::string n = std::to_string(lane);
        GameObject& laneObject = Object("lane" + n, nullptr, {LaneX(lane), 0, 0});
        // Lanes are counted from 1 but stored from 0: since the loop climbs, lane 1 lands at index
        // 0 here, just as in `objects.lanes`.
        notes.pathList.push_back(&laneObject);
        GameSceneObjects::Lane& made = objects.lanes[lane - 1];
        made.lane = &laneObject;

        GameObject& tap = Mesh("tapEffect", &laneObject, {0, 0.03f, FloorCentreZ},
                               {LaneSpacing - 0.3f, LaneLength, 1}, Look({0.45f, 0.7f, 1, 0.18f}), true);
        tap.SetActive(false);
        made.tapEffect = &tap;
        // Two volumes per lane, one for judging notes and one for holds, each with its own depth
        // and centre from the motion rules. At 2.8 wide they stay inside their lane: lane 1 ends
        // at -4.8 + 1.4 = -3.4 and lane 2 begins at -1.6 - 1.4 = -3.0, so a note, 2.6 wide and
        // centred on its lane, does not reach the neighbour's volume.
        GameObject& judge = Object("collider" + n, &laneObject, {0, 0.2f, GameScene::JudgeCentreZ},
                                   {2.8f, 1, GameScene::JudgeDepth});
        judge.AddComponent<engine::BoxTrigger>();
        judge.AddComponent<NoteChecker>();
        GameObject& hold = Object("holdCollider", &laneObject, {0, 0.2f, GameScene::HoldCentreZ},
                                  {2.8f, 1, GameScene::HoldDepth});
        hold.AddComponent<engine::BoxTrigger>();
        hold.AddComponent<HoldChecker>();

        // The key's mesh and the lane's effects share "path" + n.
        GameObject& path = Object("path" + n, &keyMeshes, {LaneX(lane), 0, Mover::LineZ});
        // The pad lies on the player's side of the line: centred 1.6 before it and 2.2 deep, it
        // runs from 0.5 to 2.7 units in front, clear of the line's own 0.25 half depth.
        made.keyMesh = Mesh("4key", &path, {0, 0, -1.6f}, {LaneSpacing - 0.3f, 0.4f, 2.2f},
                            Look({0.3f, 0.32f, 0.45f, 1}, "key_idle"))
                           .GetComponent<engine::MeshRenderer>();
        for (const char* effectName : {"holdEffect", "clickEffect"}) {
            GameObject& effect = Object(effectName, &path, {0, 0.4f, 0});
            auto& particles = effect.AddComponent<engine::ParticleEffect>();
            particles.layer = 2;
            // The hold effect loops for as long as it is shown and therefore starts inactive. The
            // click effect does not loop and its object is active from the start.
            particles.looping = std::string(effectName) == "holdEffect";
            GameObject& inner = Object("Particle System (1)", &effect);
            inner.AddComponent<engine::ParticleEffect>().layer = 2;
            effect.SetActive(std::string(effectName) == "clickEffect");
            (std::string(effectName) == "holdEffect" ? made.holdEffect : made.clickEffect) = &effect;
        }
    }
}

// ---- Screen

void BuildScaleUI(GameSceneButtonContrller& buttons, GameSceneObjects& objects) {
    GameObject& ui = Layer("ScaleUI", nullptr);

    GameObject& life = Rect("life", &ui, {0, 1}, {250, -250}, {420, 60});
    Picture(Layer("frame", &life), {0.2f, 0.2f, 0.25f, 1}, "lifebar_bg").raycastTarget = false;
    GameObject& bar = Layer("life_shader1", &life);
    Picture(bar, {0.95f, 0.25f, 0.35f, 1}, "lifebar_fill").raycastTarget = false;
    objects.lifeBar = &bar.AddComponent<LifeShader>();
    objects.lifeText = &Label(Rect("lifeText", &life, {0.5f, 0.5f}, {0, -60}, {300, 60}),
                              std::to_string(PlayerLocalData::Hp()), 40);

    GameObject& score = Rect("score", &ui, {1, 1}, {-300, -250}, {420, 60});
    objects.scoreText = &Label(Rect("scoreText", &score, {0.5f, 0.5f}, {0, 0}, {420, 70}), "0", 56);
    Picture(Rect("progressBack", &score, {0.5f, 0.5f}, {0, -55}, {400, 14}), {0.2f, 0.2f, 0.25f, 1},
            "progress_bg")
        .raycastTarget = false;
    GameObject& progress = Rect("progressBar", &score, {0.5f, 0.5f}, {0, -55}, {400, 14});
    // Kept as a picture, not as an object, because the progress is shown through its fillAmount: 0
    // is an empty bar.
    objects.scoreProgress = &Picture(progress, {1, 0.85f, 0.3f, 1}, "progress_fill");
    objects.scoreProgress->fillAmount = 0;
    for (int star = 1; star <= 3; ++star) {
        // The stars stand at x = -80, 0 and 80 and go into slots 0 to 2. They start hidden, as no
        // star has been earned yet.
        GameObject& icon = Rect("star_" + std::to_string(star), &score, {0.5f, 0.5f},
                                {-80.0f + 80.0f * static_cast<float>(star - 1), -110}, {56, 56});
        Picture(icon, {1, 0.85f, 0.2f, 1}, "star_on").raycastTarget = false;
        icon.SetActive(false);
        objects.stars[star - 1] = &icon;
    }

    GameObject& judgement = Rect("image", &ui, {0.5f, 0.5f}, {0, 120}, {420, 120});
    // Alpha 0 keeps the judgement unseen until there is one to show, while the object itself stays
    // active. The combo number below starts the same way.
    auto& sprite = Picture(judgement, {1, 1, 1, 0});
    sprite.raycastTarget = false;
    objects.judgement = &sprite;
    auto& sprites = judgement.AddComponent<ResultObject>();
    objects.judgementSprites = &sprites;
    sprites.perfectImage = UiPicture("judge_perfect");
    sprites.coolImage = UiPicture("judge_cool");
    sprites.missImage = UiPicture("judge_miss");
    objects.combo = &Label(Rect("combo", &ui, {0.5f, 0.5f}, {0, 300}, {600, 160}), "0", 120);
    objects.combo->color.a = 0;

    Skin(Button("pause", &ui, {1, 1}, {-70, -60}, {100, 100}, "", [&buttons] { buttons.ClickPauseButton(); }),
         "button_pause");

    // Under the pause layer, which covers it.
    GameSceneGuide::BuildHand(ui, objects);
    // The pause layer is the settings layer: in this scene it shows its pause panel.
    objects.settingMask = &SettingLayer::Build(&ui,
                                               {.resume = [&buttons] { buttons.ClickResumeButton(); },
                                                .home = [&buttons] { buttons.ClickHomeButton(); },
                                                .restart = [&buttons] { buttons.ClickRestartButton(); }},
                                               1.5f);
    // Built here for its place under "ScaleUI", it still lies over everything of the play built
    // after it: the pads and their labels, the song's name, the hit-error bar.
    objects.settingMask->AddComponent<engine::DrawOrder>();
}

struct ScreenArea {
    // The limits start inside out, so the first point measured replaces all four of them, whatever
    // its coordinates.
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
};

// The screen rectangle a world box covers through the camera, in layout units.
ScreenArea ScreenBounds(const engine::Camera& camera, const engine::Transform& box) {
    ScreenArea area;
    // The names bind by position, not by name, to the members of ScreenArea: reordering the
    // struct's fields without changing this line would silently swap the sides. They are
    // references, so the loop writes straight into `area`.
    auto& [left, bottom, right, top] = area;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of `corner` picks a side of the unit box along one axis: corner 5, binary 101,
        // gives (0.5, -0.5, 0.5). All eight corners are needed because perspective decides which
        // of them end up outermost. The result is an upright rectangle around the slanted shape,
        // so it can be a little wider than what is drawn.
        const Vec3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
        const Vec3 at = camera.WorldToScreenPoint(box.TransformPoint(local));
        left = std::min(left, at.x);
        right = std::max(right, at.x);
        bottom = std::min(bottom, at.y);
        top = std::max(top, at.y);
    }
    return area;
}

// The bottom of the lane keys' pads on the screen, layout units.
float KeysBottom() {
    // Needs the main camera and the lanes to exist, as both are found by name and used at once.
    // Pad 1 can stand for every pad: they differ only in x and the camera is not turned sideways,
    // so their lower edges lie equally high on the screen.
    const engine::Camera* camera = engine::Find("Main Camera")->GetComponent<engine::Camera>();
    return ScreenBounds(*camera, engine::Find("path1/4key")->transform()).bottom;
}

// The lane keys take touches where their pads are drawn, and show the keyboard's keys.
void BuildKeys(GameSceneObjects& objects, const std::shared_ptr<const GameSceneObjects>& handle) {
    GameObject& keys = Layer("Keys", nullptr);
    engine::InputRouter* input = engine::InputRouter::Current();
    LaneKeys::Load();
    const engine::Camera* camera = engine::Find("Main Camera")->GetComponent<engine::Camera>();
    for (int lane = 1; lane <= NoteManager::LaneCount; ++lane) {
        const GameObject* pad = engine::Find("path" + std::to_string(lane) + "/4key");
        const ScreenArea area = ScreenBounds(*camera, pad->transform());
        // Anchored to the lower left corner of the screen, the origin of the projected points. The
        // rectangle is placed by its centre: edges at 100 and 300 give a centre of 200 and a width
        // of 200.
        GameObject& key = Rect("key" + std::to_string(lane), &keys, {0, 0},
                               {(area.left + area.right) / 2, (area.bottom + area.top) / 2},
                               {area.right - area.left, area.top - area.bottom});
        Picture(key, {1, 1, 1, 0.04f});
        auto& look = key.AddComponent<ButtonManager>();
        look.keyNum = lane;
        // The key gets a shared handle to the const scene objects, which keeps them alive as long
        // as the component holds it. The pointer back, stored on the next line, owns nothing.
        look.scene = handle;
        objects.lanes[lane - 1].key = &look;
        look.keyMaterialDefault = Look({0.3f, 0.32f, 0.45f, 1}, "key_idle");
        look.keyMaterialAwake = Look({0.55f, 0.8f, 1, 1}, "key_pressed");
        // Both labels sit on the pad's top face, clear of its rim.
        auto& labels = key.AddComponent<LaneKeyLabels>();
        labels.lane = lane;
        labels.hold =
            &Label(Rect("text_key", &key, {0.5f, 0.5f}, {0, KeyLabelY}, {200, 64}), "", 52, {1, 1, 1, 0.8f});
        labels.flick = &Label(Rect("text_flick", &key, {0.5f, 0.5f}, {0, FlickLabelY}, {200, 32}), "", 24,
                              {1, 1, 1, 0.85f});
        labels.Update();
        // Without a current input router the pads and labels are still built, but no lane is bound
        // to one.
        if (input) LaneKeys(*input).Bind(lane, key);
    }
}

// The lane cover: the top of the lanes hidden as far as the player chose, over the notes
// and under everything else.
void BuildLaneCover() {
    GameObject& layer = Layer("LaneCover", nullptr);
    // Read once, while the scene is built: this code does not follow a later change of the setting
    // during the play.
    const int percent = PlayerLocalData::LaneCover();
    const engine::Camera* camera = engine::Find("Main Camera")->GetComponent<engine::Camera>();
    const ScreenArea left = ScreenBounds(*camera, engine::Find("floor1")->transform());
    const ScreenArea right =
        ScreenBounds(*camera, engine::Find("floor" + std::to_string(NoteManager::LaneCount))->transform());
    const ScreenArea line = ScreenBounds(*camera, engine::Find("judgeLine")->transform());
    const float top = std::max(left.top, right.top);
    // The percentage counts from the far end of the lanes to the middle of the judgement line,
    // measured on the screen and not in world depth. With the top at 1500, the line's middle at
    // 500 and 30 percent, the cover is 300 high and centred at 1350, hiding 1200 to 1500.
    const float height = (top - (line.top + line.bottom) / 2) * static_cast<float>(percent) / 100;
    GameObject& cover = Rect("cover", &layer, {0, 0}, {(left.left + right.right) / 2, top - height / 2},
                             {right.right - left.left, height});
    Picture(cover, {0.04f, 0.03f, 0.09f, 1}).raycastTarget = false;
    // At 0 percent the cover would have no height, so the whole layer is switched off.
    layer.SetActive(percent > 0);
}

void BuildCanvas(NoteManager& notes, GameSceneButtonContrller& buttons, bool tutorial,
                 GameSceneObjects& objects) {
    // The order of building is the order of lying over one another: song details, the red glow,
    // the loading mask with its panels, then the countdown and game over mask, and the completion
    // banners on top. Move a block only with that in mind.
    GameObject& canvas = Layer("Canvas", nullptr);
    // The song: its cover, name, artist and difficulty under the progress line.
    GameObject& cover = Rect("songCover", &canvas, {0, 1}, {110, -110}, {170, 170});
    objects.songCover = &Picture(cover, {1, 1, 1, 1});
    objects.songCover->raycastTarget = false;
    objects.songName = &Label(Rect("text_songName", &canvas, {0, 1}, {545, -80}, {690, 70}), "", 52);
    objects.songName->alignment = engine::TextAlignment::Left;
    objects.songInfo = &Label(Rect("text_songInfo", &canvas, {0, 1}, {545, -140}, {690, 50}), "", 34,
                              {0.75f, 0.75f, 0.9f, 1});
    objects.songInfo->alignment = engine::TextAlignment::Left;
    GameObject& progress = Rect("videoProgress", &canvas, {0.5f, 1}, {0, -8}, {1080, 16});
    objects.songProgress = &Picture(progress, {0.4f, 0.75f, 1, 1});
    objects.songProgress->fillAmount = 0;
    // A miss glows red at the screen's edges; the lanes stay readable.
    GameObject& blood = Layer("bloodImage", &canvas);
    auto& glow = Picture(blood, {1, 1, 1, 0});
    glow.sprite = engine::Texture::CreateEdgeGlow(108, 192, 0xff1a2a, 0.22f);
    glow.raycastTarget = false;
    objects.blood = &glow;
    GameSceneGuide::BuildPanel(canvas, objects);

    GameObject& mask = Layer("LoadingMask", &canvas);
    objects.loadingMask = &mask;
    GameObject& start = Panel("panel_start", &mask, "Ready?", false);
    objects.startPanel = &start;
    Skin(Button("start", &start, {0.5f, 0.5f}, {0, -40}, {520, 150}, "Start",
                [&notes] { notes.StartMusic(); }),
         "button_primary");
    GameSceneGuide::BuildStartPicture(start, objects);
    // The offer of extra life is open from the start, except in the tutorial, which begins without
    // it. Both answers go to the same NoteManager method, told apart by the button's name.
    GameObject& addHp = Panel("panel_AddHP", &mask, "Watch a video for +10 life?", !tutorial, 1);
    objects.addHpPanel = &addHp;
    IconButton(ButtonNames::Yes, &addHp, {0, 20}, {560, 140}, "Watch", "button_primary", "button_video",
               [&notes] { notes.ClickAddHp(ButtonNames::Yes); });
    Skin(Button(ButtonNames::No, &addHp, {0.5f, 0.5f}, {0, -150}, {520, 130}, "No thanks",
                [&notes] { notes.ClickAddHp(ButtonNames::No); }),
         "button_secondary");
    objects.revivePanel = &GameSceneEndings::BuildRevivePanel(mask, notes, objects);
    GameObject& restart = Panel("panel_restart", &mask, "Paused", false);
    objects.restartPanel = &restart;
    Skin(Button("continue", &restart, {0.5f, 0.5f}, {0, -40}, {520, 150}, "Continue",
                [&notes] { notes.ClickReviveStart(); }),
         "button_primary");
    // Loading and its failure lie over the offer and the start panel, which show from the
    // start or after "no": a play starts only from a finished load.
    objects.loadingPanel = &Panel("panel_nowloading", &mask, "Loading...", true, 1);
    GameObject& failed = Panel("panel_failed", &mask, "Loading failed", false, 1);
    objects.failedPanel = &failed;
    Skin(Button("retry", &failed, {0.5f, 0.5f}, {0, 20}, {520, 130}, "Retry",
                [&buttons] { buttons.ClickRetryButton(); }),
         "button_primary");
    Skin(Button("home", &failed, {0.5f, 0.5f}, {0, -150}, {520, 130}, "Home",
                [&buttons] { buttons.ClickHomeButton(); }),
         "button_secondary");

    // A clear mask: during the countdown nothing under it (the pause button) takes a press.
    GameObject& over = Layer("gameoverMask", &canvas);
    Picture(over, {0, 0, 0, 0});
    over.SetActive(false);
    objects.gameoverMask = &over;
    GameObject& counting = Layer("animation_start", &over);
    auto& countdown = counting.AddComponent<engine::SkeletonAnimation>();
    objects.countdown = &countdown;
    countdown.AddAnimationData("start", CountdownSeconds);
    countdown.raycastTarget = false;
    countdown.color.a = 0;  // the numbers below show it
    // 3, 2, 1, each landing big with its count sound and settling within its second.
    auto& number = Label(Rect("text_count", &counting, {0.5f, 0.5f}, {0, 150}, {600, 400}), "3", 300);
    // `through` runs from 0 to 1 over the three seconds. At 0.5 the time counted is 1.5, whose
    // whole part is 1, so 3 - 1 = 2 is shown, and `within` is 0.5, the way through that second. At
    // the very end the subtraction gives 0, which the clamp holds at 1, so that no "0" appears.
    counting.AddComponent<AnimationPose>().pose = [&number](std::string_view, float through) {
        const float counted = through * CountdownSeconds;
        const int shown = std::clamp(static_cast<int>(CountdownSeconds - std::floor(counted)), 1, 3);
        number.text = std::to_string(shown);
        const float within = counted - std::floor(counted);
        // Within each second the number shrinks from 1.6 to its normal size over the first 0.35
        // and fades out from 0.7 on, which leaves it still and fully visible in between.
        const float size = PoseCurves::Mix(1.6f, 1, PoseCurves::Phase(within, 0, 0.35f));
        number.gameObject().transform().localScale = {size, size, 1};
        number.color.a = 1 - PoseCurves::Phase(within, 0.7f, 1);
    };
    GameSceneEndings::BuildGameOver(over, objects);
    GameSceneEndings::BuildCompletion(canvas, objects);
}

}  // namespace

void GameScene::Register(engine::Engine& engine) {
    engine.RegisterScene(Name, [] { Build(); });
}

void GameScene::Build() {
    // The flag is passed on to BuildCanvas, where it decides whether the extra life panel is open
    // at first.
    bool tutorial = PlayerLocalData::chartFileName().value_or("") == EngineCalls::TutorialChart;
    // Filled as the objects are made; the components hold it from the start.
    auto objects = std::make_shared<GameSceneObjects>();
    BuildCameras(*objects);

    GameObject& managers = Object("NoteManager", nullptr);
    auto& notes = managers.AddComponent<NoteManager>();
    // The components share ownership of the scene objects, while those point back with plain
    // pointers. That way no ownership cycle keeps them alive after the components are gone.
    notes.scene = objects;
    objects->notes = &notes;
    // The three factories below each hold a share of the looks and may run long after Build has
    // returned. Capturing the local by reference would leave them with a dangling one.
    auto looks = std::make_shared<const NoteLooks>();
    notes.obj = [looks]() -> GameObject& { return NoteTemplate(*looks); };
    notes.holdModel = [looks]() -> GameObject& { return HoldBodyTemplate(*looks); };
    notes.holdTailModel = [looks]() -> GameObject& { return HoldTailTemplate(*looks); };
    notes.guideImg = GameSceneGuide::Pictures();
    auto& board = Object("GameManager", nullptr).AddComponent<GameManager>();
    board.scene = objects;
    objects->board = &board;
    board.blueClick1 = Look({0.4f, 0.75f, 1, 1});
    board.blueClick2 = Look({0.8f, 0.95f, 1, 1});
    board.redClick1 = Look({1, 0.35f, 0.45f, 1});
    board.redClick2 = Look({1, 0.8f, 0.85f, 1});
    auto& buttons = Object("GameSceneButton", nullptr).AddComponent<GameSceneButtonContrller>();
    buttons.scene = objects;
    Object("EffectAudio", nullptr).AddComponent<EffectAudioManager>();
    Object(HostMessages::VideoManager, nullptr).AddComponent<YoutubeManager>();
    Object("Loading", nullptr).AddComponent<GameSceneLoading>();

    // The order matters from here on. The lanes must come first, because the hit-error bar, the
    // lane cover and the keys look up floors, line and pads by name and measure them on the
    // screen. The lane cover is made before the score, the pads and the panels, so that it lies
    // under them.
    BuildLanes(notes, *objects);
    // Under the keys' pads, clear of the lanes, and below the pause layer.
    objects->hitErrorBar = &GameSceneHitErrorBar::Build(KeysBottom() - 110);
    BuildLaneCover();
    BuildScaleUI(buttons, *objects);
    BuildKeys(*objects, objects);
    BuildCanvas(notes, buttons, tutorial, *objects);
}
