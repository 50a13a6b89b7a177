/*
 * Builds the result screen as a tree of objects and hands the changeable ones to two controllers.
 * Build makes the controllers first, because the buttons' actions hold references to the button
 * controller; the builders then add their piece to the canvas and record labels, buttons and
 * animations in one ResultSceneParts. That struct is copied into both controllers at the end, so a
 * part has to be recorded before the copy. What moves is driven by pose functions, which turn an
 * animation's name and progress into scales, positions and alphas. Objects made later cover
 * earlier ones, so the order of the builder calls is also the order of the layers.
 */
#include "game/scenes/ResultScene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "game/common/ClickAction.h"
#include "game/common/EffectAudioManager.h"
#include "game/common/ToastManager.h"
#include "game/library/ImportedSongs.h"
#include "game/online/InitSmallRanking.h"
#include "game/online/RankItemCallBack.h"
#include "game/player/PlayerLocalData.h"
#include "game/results/ResultSceneButtonController.h"
#include "game/results/ResultSceneManager.h"
#include "game/results/ResultSceneParts.h"
#include "game/scenes/AnimationPose.h"
#include "game/scenes/EnergyLayerTemplate.h"
#include "game/scenes/PromoCells.h"
#include "game/scenes/RankingPanelTemplate.h"
#include "game/scenes/RatePanelTemplate.h"
#include "game/scenes/ResultTimingPanel.h"
#include "game/scenes/SceneParts.h"
#include "game/shell/StartUp.h"

namespace {

using namespace SceneParts;
using engine::Color;
using engine::GameObject;
using PoseCurves::Mix;
using PoseCurves::Phase;

const Color Gold{1, 0.85f, 0.3f, 1};
const Color Dim{0.72f, 0.74f, 0.9f, 1};
constexpr float GiftY = -520;          // the gift box's centre, layout units from the centre
constexpr float StarDelay = 1 / 3.0f;  // between two stars, as their sounds
// The fractions in the gift's pose are shares of this length: the lid, gone at 0.45, takes about
// 0.4 s.
constexpr float GiftOpenSeconds = 0.9f;
// Half the height the camera (field of view 60) sees 10 units ahead, where the confetti is.
constexpr float ViewHalfHeight = 5.7735f;

// Leaves depth at 1, so a part scaled to 0 vanishes only across the screen plane.
void Scale(GameObject& object, float s) {
    object.transform().localScale = {s, s, 1};
}

// ---- The play

// Top right, clear of the play's figures and timing below: the play just finished, watched.
void BuildWatchReplay(GameObject& canvas, ResultSceneButtonController& buttons, ResultSceneParts& parts) {
    GameObject& watch = Button(
        "btn_watch_replay", &canvas, {1, 1}, {-170, -90}, {300, 96}, "Watch replay",
        [&buttons] { buttons.OnClickWatchReplay(); }, 36);
    Skin(watch, "button_secondary");
    // Starts hidden; the entry in parts is what lets a controller bring it up.
    watch.SetActive(false);
    parts.watchReplay = &watch;
}

// The title is fixed, while the other lines start empty and are kept in parts to be filled with
// the play's data.
void BuildSong(GameObject& canvas, ResultSceneParts& parts) {
    Label(Rect("text_title", &canvas, {0.5f, 1}, {0, -90}, {600, 60}), "RESULT", 40, Dim);
    parts.songName = &Label(Rect("text_song_name", &canvas, {0.5f, 1}, {0, -180}, {1000, 90}), "", 68);
    parts.artistName =
        &Label(Rect("text_artist_name", &canvas, {0.5f, 1}, {0, -255}, {1000, 60}), "", 40, Dim);
    parts.rate = &Label(Rect("text_rate", &canvas, {0.5f, 1}, {0, -305}, {1000, 44}), "", 30, Gold);
}

// Three stars that pop in one by one in step with their sounds ("1" to "3"), or stay dark
// under "FAILED" ("4"), on track 1.
void BuildStars(GameObject& canvas, ResultSceneParts& parts) {
    GameObject& root = Rect("animation_star", &canvas, {0.5f, 1}, {0, -400}, {640, 220});
    auto& skeleton = root.AddComponent<engine::SkeletonAnimation>();
    parts.stars = &skeleton;
    skeleton.color.a = 0;
    for (int stars = 1; stars <= 3; ++stars) {
        // Leaves 0.6 s from the start of the last star, which needs 0.25 s to land: "1" lasts 0.6
        // s, "2" about 0.93 s and "3" about 1.27 s.
        skeleton.AddAnimationData(std::to_string(stars), StarDelay * static_cast<float>(stars - 1) + 0.6f);
    }
    skeleton.AddAnimationData("4", 0.8f);
    GameObject* lit[3];
    for (int i = 0; i < 3; ++i) {
        // Gives x of -200, 0 and 200; the middle star sits 35 units higher than its neighbours and
        // is larger.
        const engine::Vec2 at{200.0f * static_cast<float>(i - 1), i == 1 ? 25.0f : -10.0f};
        const engine::Vec2 size = i == 1 ? engine::Vec2{190, 190} : engine::Vec2{160, 160};
        Picture(Rect("star_off_" + std::to_string(i + 1), &root, {0.5f, 0.5f}, at, size),
                {0.3f, 0.3f, 0.4f, 1}, "star_off")
            .raycastTarget = false;
        // Made after the dark star at the same place, so the lit one covers it as it grows.
        lit[i] = &Rect("star_on_" + std::to_string(i + 1), &root, {0.5f, 0.5f}, at, size);
        Picture(*lit[i], Gold, "star_on").raycastTarget = false;
        // Nothing is lit until the pose has an animation to show.
        Scale(*lit[i], 0);
    }
    auto& failed = Label(Rect("text_failed", &root, {0.5f, 0.5f}, {0, -20}, {700, 120}), "FAILED", 96,
                         {1, 0.35f, 0.42f, 0});
    auto& pose = root.AddComponent<AnimationPose>();
    pose.track = 1;
    // The array of pointers is captured by value because it is a local of this function. The label
    // and the skeleton are captured by reference, which holds because they sit on or under the
    // same root as the pose itself.
    pose.pose = [lit, &failed, &skeleton](std::string_view name, float p) {
        // Progress is turned back into seconds so that a star starts at the same moment whichever
        // animation plays. Halfway through "3" about 0.63 s have passed: the second star, due from
        // 0.33 to 0.58 s, has landed, and the third, due at 0.67 s, has not begun. Without a
        // current entry the time stays 0.
        const auto entry = skeleton.GetCurrent(1);
        const float seconds = entry ? entry->duration * p : 0;
        // Any other name, "4" included, counts as no stars and keeps all three lit pictures at
        // scale 0.
        const int stars = name == "1" ? 1 : name == "2" ? 2 : name == "3" ? 3 : 0;
        // The scale is t * (1 + 0.4 * sin(pi * t)): 0.7 at t = 0.5, about 1.01 at 0.9 and back to
        // 1 at the end, so a star slightly overshoots its size.
        for (int i = 0; i < 3; ++i) {
            const float t =
                Phase(seconds, StarDelay * static_cast<float>(i), StarDelay * static_cast<float>(i) + 0.25f);
            // Lands big and settles.
            Scale(*lit[i], i < stars ? t * (1 + 0.4f * std::sin(std::numbers::pi_v<float> * t)) : 0);
        }
        // The word fades in over the first 60 percent of "4", about 0.48 s, while shrinking from
        // 1.8 times its size to 1. For other names it is reset to clear and full size, so nothing
        // is left over from an earlier "4".
        failed.color.a = name == "4" ? Phase(p, 0, 0.6f) : 0;
        Scale(failed.gameObject(), name == "4" ? Mix(1.8f, 1, Phase(p, 0, 0.6f)) : 1);
    };
}

// The figures start at "0" and are kept in parts; the captions beside them are fixed and need no
// handle.
void BuildScore(GameObject& canvas, ResultSceneParts& parts) {
    GameObject& panel = Rect("panel_score", &canvas, {0.5f, 0.5f}, {0, 160}, {960, 420});
    Picture(panel, {0.14f, 0.1f, 0.3f, 0.95f}, "panel_small").raycastTarget = false;
    Label(Rect("text_score_title", &panel, {0.5f, 1}, {0, -55}, {600, 50}), "SCORE", 36, Dim);
    parts.score = &Label(Rect("text_result_score", &panel, {0.5f, 1}, {0, -150}, {900, 140}), "0", 120);
    struct Count {
        const char* name;
        const char* caption;
        Color colour;
        engine::Weak<engine::Text>& label;
    };
    // Each row holds a reference to the label's slot in parts, which ties a column's caption and
    // colour to the field it fills. A new count needs a row here, a larger loop bound and new
    // spacing.
    const Count counts[] = {{"text_result_perfect", "PERFECT", Gold, parts.perfect},
                            {"text_result_cool", "COOL", {0.45f, 0.85f, 1, 1}, parts.cool},
                            {"text_result_miss", "MISS", {1, 0.42f, 0.5f, 1}, parts.miss}};
    for (int i = 0; i < 3; ++i) {
        // Columns at -300, 0 and 300; with a width of 280 they leave 20 units between them.
        const float x = 300.0f * static_cast<float>(i - 1);
        Label(Rect(std::string(counts[i].caption) + "_caption", &panel, {0.5f, 0}, {x, 130}, {280, 50}),
              counts[i].caption, 34, counts[i].colour);
        // The table is const, but the assignment goes through the reference and so lands in parts.
        counts[i].label = &Label(Rect(counts[i].name, &panel, {0.5f, 0}, {x, 70}, {280, 70}), "0", 58);
    }
}

// ---- The ranking strip: the player's rank and the eleven lines around it.

GameObject& StripCell() {
    // Made without a parent, as this function is handed to the scroll list as its cell template.
    // Its 150 units of width have to match the cellSize set in BuildRankingStrip.
    GameObject& cell = Rect("RankItem", nullptr, {0.5f, 0.5f}, {0, 0}, {150, 170});
    Picture(Rect("img_first_bg", &cell, {0.5f, 0.5f}, {0, 0}, {150, 170}), {1, 0.85f, 0.3f, 0.25f})
        .gameObject()
        .SetActive(false);
    Picture(Rect("img_player_icon", &cell, {0.5f, 1}, {0, -45}, {70, 70}), {1, 1, 1, 1}, "avatar_default")
        .raycastTarget = false;
    // The badge and the number below share one corner, so showing both at once would draw one over
    // the other; the badge starts hidden.
    GameObject& rank = Rect("img_rank", &cell, {0, 1}, {25, -25}, {44, 44});
    Picture(rank, {1, 1, 1, 1}).raycastTarget = false;
    rank.SetActive(false);
    auto& ranks = cell.AddComponent<RankItemCallBack>();
    ranks.IsSmallRanking = true;
    ranks.mImg_rank = &rank;
    ranks.mText_rank = &Label(Rect("text_rank", &cell, {0, 1}, {25, -25}, {50, 40}), "", 28);
    ranks.mPlayerNmae = &Label(Rect("text_playerName", &cell, {0.5f, 0}, {0, 55}, {146, 40}), "", 24);
    ranks.mPlayerScore = &Label(Rect("text_score", &cell, {0.5f, 0}, {0, 22}, {146, 36}), "", 24, Gold);
    // The pictures are loaded here and kept in the component, which gives it the default avatar
    // and the three badges to choose from.
    ranks.mPlayerIcon = UiPicture("avatar_default");
    ranks.mImg_rank_frist = UiPicture("rank_first");
    ranks.mImg_rank_second = UiPicture("rank_second");
    ranks.mImg_rank_thirty = UiPicture("rank_third");
    return cell;
}

// Returns the list so that Build can attach it to the ranking component, which is added only for
// some songs.
engine::ScrollList& BuildRankingStrip(GameObject& canvas, ResultSceneButtonController& buttons) {
    GameObject& strip = Rect("img_rank_bg", &canvas, {0.5f, 0.5f}, {0, -185}, {960, 220});
    Picture(strip, {0.14f, 0.1f, 0.3f, 0.95f}, "panel_small");
    Label(Rect("text_you", &strip, {0, 0.5f}, {95, 45}, {150, 40}), "YOUR RANK", 24, Dim);
    Label(Rect("text_player_rank", &strip, {0, 0.5f}, {95, -15}, {150, 80}), "-", 64, Gold);
    GameObject& list = Rect("Loop Horizontal Scroll Rect", &strip, {0.5f, 0.5f}, {30, 0}, {620, 190});
    auto& cells = list.AddComponent<engine::ScrollList>();
    cells.direction = engine::ScrollList::Direction::Horizontal;
    cells.cellTemplate = StripCell;
    // With the spacing, four cells take 4 * 150 + 3 * 6 = 618 of the list's 620 units, so four are
    // visible at a time and further ones are reached by scrolling.
    cells.cellSize = 150;
    cells.spacing = 6;
    Skin(Button("btn_ranking", &strip, {1, 0.5f}, {-75, 0}, {110, 110}, "",
                [&buttons] { buttons.OnClickMore(); }),
         "button_ranking");
    return cells;
}

// ---- The gift offer and the end buttons

// The gift box: it bobs and glows while it waits; "gift2" on track 1 throws the lid off
// and lifts the coins out.
void BuildGift(GameObject& canvas, ResultSceneParts& parts) {
    GameObject& gift = Rect("animation_gift", &canvas, {0.5f, 0.5f}, {0, GiftY}, {320, 320});
    auto& skeleton = gift.AddComponent<engine::SkeletonAnimation>();
    parts.gift = &skeleton;
    skeleton.color.a = 0;
    skeleton.AddAnimationData("gift2", GiftOpenSeconds);
    // The rest heights, -40 for the box and 60 for the lid, are repeated in the pose below, which
    // overwrites the ones given here; change them together.
    GameObject& box = Rect("box", &gift, {0.5f, 0.5f}, {0, -40}, {210, 160});
    Picture(box, {0.95f, 0.35f, 0.55f, 1}).raycastTarget = false;
    Picture(Rect("ribbon", &box, {0.5f, 0.5f}, {0, 0}, {40, 160}), Gold).raycastTarget = false;
    GameObject& lid = Rect("lid", &gift, {0.5f, 0.5f}, {0, 60}, {240, 56});
    Picture(lid, {0.8f, 0.22f, 0.42f, 1}).raycastTarget = false;
    Picture(Rect("ribbon", &lid, {0.5f, 0.5f}, {0, 0}, {40, 56}), Gold).raycastTarget = false;
    GameObject& coins = Rect("text_gift_coin", &gift, {0.5f, 0.5f}, {0, 40}, {320, 110});
    Label(coins, "+" + std::to_string(ResultSceneButtonController::GiftCoins), 80, Gold);
    Picture(Rect("icon", &coins, {0, 0.5f}, {-30, 0}, {80, 80}), {1, 1, 1, 1}, "icon_coin").raycastTarget =
        false;
    // The pose moves and scales the coins but does not activate them; that is left to whoever
    // starts "gift2" through the handle in parts.
    coins.SetActive(false);
    parts.giftCoins = &coins;

    auto& pose = gift.AddComponent<AnimationPose>();
    pose.track = 1;
    // The captured parts are children of the object that carries the pose, so the references last
    // as long as the pose does.
    pose.pose = [&box, &lid, &coins](std::string_view name, float p) {
        // Waiting has no animation whose progress could drive it, so the bob runs on the engine's
        // clock: 10 units up and down every 1.4 s.
        const float now = static_cast<float>(engine::Engine::Current().GetTime().time);
        const float wave = std::sin(2 * std::numbers::pi_v<float> * now / 1.4f);
        auto place = [](GameObject& object, float y) {
            engine::RectTransform::Of(object).SetAnchoredPosition({0, y});
        };
        // Covers every name but "gift2". Box and lid get the same offset, so the lid stays on
        // while they bob.
        if (name != "gift2") {
            place(box, -40 + 10 * wave);
            place(lid, 60 + 10 * wave);
            return;
        }
        // Runs from 0 to 1 over the first 45 percent: the lid climbs from 60 to 280 and its
        // picture is fully clear when it gets there.
        const float off = Phase(p, 0, 0.45f);
        place(box, -40);
        place(lid, 60 + 220 * off);
        lid.GetComponent<engine::Image>()->color.a = 1 - off;
        // Half a sine wave: the box swells to 1.15 times its size at p = 0.2 and is back to 1 at p
        // = 0.4.
        Scale(box, 1 + 0.15f * std::sin(std::numbers::pi_v<float> * Phase(p, 0, 0.4f)));
        // The coins set off at p = 0.2, when the box is at its widest, reach full size at 0.6 and
        // their top height of 150 at 0.7.
        place(coins, Mix(0, 150, Phase(p, 0.2f, 0.7f)));
        Scale(coins, Mix(0.4f, 1, Phase(p, 0.2f, 0.6f)));
    };
}

void BuildGiftOffer(GameObject& canvas, ResultSceneButtonController& buttons, ResultSceneParts& parts) {
    // Confetti behind the gift box, in the world the camera shows under the screen.
    GameObject& particles = Object("gameover_particle", nullptr, {0, GiftY / 960 * ViewHalfHeight, 0});
    // The position turns the gift's layout height into world units, taking 960 layout units as
    // half the screen: -520 / 960 * 5.7735 is about -3.13. This holds for a plane 10 units from
    // the camera, so moving the camera or changing its field of view needs a new ViewHalfHeight.
    auto& confetti = particles.AddComponent<engine::ParticleEffect>();
    confetti.looping = true;
    confetti.burstCount = 10;
    confetti.lifetime = 1.1f;
    confetti.speed = 1.8f;
    confetti.size = 0.1f;
    confetti.material = Look({1, 0.88f, 0.45f, 1});
    confetti.Play();
    parts.confetti = &confetti;

    BuildGift(canvas, parts);
    parts.countdown =
        &Label(Rect("text_timedown", &canvas, {0.5f, 0.5f}, {250, GiftY + 120}, {140, 110}), "10", 80, Gold);
    // The amount is written into this caption, while the gift's labels take it from GiftCoins; a
    // change to the constant needs a change here too.
    parts.getGift = &IconButton("btn_get_bg", &canvas, {0, GiftY - 250}, {720, 150}, "Get 150 coins",
                                "button_primary", "button_video", [&buttons] { buttons.OnClickGetGift(); });
    GameObject& close = Button("btn_close", &canvas, {0.5f, 0.5f}, {-380, GiftY + 140}, {100, 100}, "",
                               [&buttons] { buttons.OnClickClose(); });
    Skin(close, "button_close");
    // Hidden at first, so the offer opens with the claim button alone.
    close.SetActive(false);
    parts.close = &close;

    GameObject& restart =
        IconButton("btn_restart", &canvas, {-235, GiftY + 30}, {440, 160}, "Retry", "button_primary",
                   "button_restart", [&buttons] { buttons.OnClickRestart(); });
    // Retry and Home lie over the gift box's area (y from -570 to -410 against -680 to -360), and
    // the sister game's button overlaps the claim button. They therefore start hidden and should
    // appear only once the offer has been put away.
    restart.SetActive(false);
    parts.restart = &restart;
    GameObject& home = IconButton("btn_home", &canvas, {235, GiftY + 30}, {440, 160}, "Home",
                                  "button_primary", "button_home", [&buttons] { buttons.OnClickHome(); });
    home.SetActive(false);
    parts.home = &home;
    GameObject& sister = IconButton("btn_AD", &canvas, {0, GiftY - 180}, {910, 130}, "Try our other game",
                                    "button_secondary", "button_play", [&buttons] { buttons.OnClickAD(); });
    // One of the studio's other games beside it, with a store page of its own.
    PromoCells::Icon("AppIcon", &sister, {1, 0.5f}, {-75, 0}, 110);
    sister.SetActive(false);
    parts.sisterGame = &sister;
}

// Over everything after a claimed gift: the coins won; a tap anywhere leads on.
GameObject& BuildGiftMask(GameObject& canvas, ResultSceneButtonController& buttons) {
    // Stretched over the whole canvas, with the click action on the layer itself. The icon and the
    // labels let pointers through, so a tap on them still reaches the mask.
    GameObject& mask = Layer("mask_gift", &canvas);
    Picture(mask, {0.02f, 0.01f, 0.06f, 0.85f});
    mask.AddComponent<ClickAction>([&buttons] { buttons.OnClickMask(); });
    Picture(Rect("icon", &mask, {0.5f, 0.5f}, {0, 160}, {240, 240}), {1, 1, 1, 1}, "icon_coin")
        .raycastTarget = false;
    Label(Rect("text_coins", &mask, {0.5f, 0.5f}, {0, -40}, {900, 120}),
          "+" + std::to_string(ResultSceneButtonController::GiftCoins) + " coins", 96, Gold);
    Label(Rect("text_tap", &mask, {0.5f, 0.5f}, {0, -260}, {900, 60}), "Tap to continue", 40, Dim);
    mask.SetActive(false);
    return mask;
}

}  // namespace

// Only stores the builder; the objects are made when the scene is opened.
void ResultScene::Register(engine::Engine& engine) {
    engine.RegisterScene(Name, [] { Build(); });
}

void ResultScene::Build() {
    StartUp::BringUpToolkit();
    // Ten units in front of the plane z = 0, where the confetti sits; ViewHalfHeight is worked out
    // for this distance.
    GameObject& camera = Object("Main Camera", nullptr, {0, 0, -10});
    camera.AddComponent<engine::Camera>().backgroundColor = {0.1f, 0.07f, 0.2f, 1};
    engine::Instantiate(ToastTemplate);
    Object("EffectAudio", nullptr).AddComponent<EffectAudioManager>();

    GameObject& managers = Object("ResultSceneManager", nullptr);
    auto& manager = managers.AddComponent<ResultSceneManager>();
    // The function is stored, not called, so no rate dialog exists until a controller asks for
    // one. Both controllers get the same builder, and each call makes a new dialog at the top
    // level.
    manager.rateLayer = RatePanelTemplate::Build;
    auto& buttons = Object("ResultSceneButton", nullptr).AddComponent<ResultSceneButtonController>();
    buttons.rateLayer = RatePanelTemplate::Build;
    buttons.mImg_rank_frist = UiPicture("rank_first");
    buttons.mImg_rank_second = UiPicture("rank_second");
    buttons.mImg_rank_thirty = UiPicture("rank_third");
    buttons.mImg_rank_zero = UiPicture("rank_zero");

    GameObject& canvas = Layer("Canvas", nullptr);
    // Collects the handles while the builders run; a builder that skips a field leaves it at its
    // default for both controllers.
    ResultSceneParts parts;
    BuildSong(canvas, parts);
    BuildWatchReplay(canvas, buttons, parts);
    BuildStars(canvas, parts);
    BuildScore(canvas, parts);
    engine::ScrollList& strip = BuildRankingStrip(canvas, buttons);
    BuildGiftOffer(canvas, buttons, parts);
    // Comes after the score panel and the gift offer, so its button lies on the panel and its
    // full-screen layer covers both. The gift mask, ranking panel and energy layer follow and
    // would in turn cover it.
    ResultTimingPanel::Build(canvas, PlayerLocalData::LastPlayTiming());
    parts.giftMask = &BuildGiftMask(canvas, buttons);
    parts.rankingPanel = RankingPanelTemplate::Build(canvas, [&buttons] { buttons.OnCloseRanking(); });
    parts.energyLayer = &EnergyLayerTemplate::Build(canvas, [&buttons] { buttons.OnCloseEnergy(); });
    // Both controllers receive their own copy, so a handle stored in the local parts after these
    // two lines would reach neither.
    manager.parts = parts;
    buttons.parts = parts;
    // The server ranks only the shipped songs: a song from outside asks it nothing.
    if (!ImportedSongs::Find(PlayerLocalData::SongId()))
        managers.AddComponent<InitSmallRanking>().cells = &strip;
}
