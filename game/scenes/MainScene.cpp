/*
 * Builds the main menu scene: a top bar, the song page with its tabs and list, the other pages and
 * the bottom navigation. Build creates the menu controller first, because the builders wire their
 * buttons to it by reference. Each part's builder then records the objects that other code needs
 * in one MainSceneParts, which is opened once the layers are in. The scene's script controller is
 * added after that, since it relies on the opened parts. The song page is the one shown at the
 * start, so its tab and navigation button begin as selected.
 */
#include "game/scenes/MainScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/common/EffectAudioManager.h"
#include "game/common/ToastManager.h"
#include "game/contract/ObjectNames.h"
#include "game/library/ColletionPanel.h"
#include "game/library/MainSceneButtonController.h"
#include "game/library/MainSceneParts.h"
#include "game/library/MainSceneScriptController.h"
#include "game/library/SwitchDiffLabel.h"
#include "game/library/SwitchMenuScript.h"
#include "game/library/YoutubeManager.h"
#include "game/online/AutoCheckDaily.h"
#include "game/online/LoadingAuto.h"
#include "game/online/MainSceneUIMgr.h"
#include "game/scenes/PromoCells.h"
#include "game/scenes/RatePanelTemplate.h"
#include "game/scenes/SceneParts.h"

using namespace SceneParts;
using engine::Color;
using engine::GameObject;

namespace {

constexpr float CanvasScale = 1.5f;  // 720 x 1280 units on the 1080 x 1920 layout
constexpr Color Accent{0.62f, 0.5f, 1, 1};
constexpr Color Soft{0.78f, 0.76f, 0.95f, 1};

// An icon and a number side by side on a dark pill.
GameObject& Counter(const std::string& name, GameObject& parent, engine::Vec2 position, float width,
                    const char* icon, const std::string& textName, engine::Weak<engine::Text>& number) {
    // Children are placed from the pill's left edge. For a width of 170 the icon covers 6 to 54
    // and the number 60 to 166, which leaves 4 units at the right. The number's text is handed
    // back through the last parameter.
    GameObject& counter = Rect(name, &parent, {0, 0.5f}, position, {width, 56});
    Picture(counter, {0.06f, 0.04f, 0.14f, 0.8f});
    Picture(Rect("icon", &counter, {0, 0.5f}, {30, 0}, {48, 48}), {1, 1, 1, 1}, icon).raycastTarget = false;
    number = &LeftLabel(Rect(textName, &counter, {0, 0.5f}, {60 + (width - 64) / 2, 0}, {width - 64, 50}),
                        "0", 30);
    return counter;
}

// Under the settings button: dots while the game server's check-in loads, "Offline" when
// it failed, nothing once it answered.
void BuildServerStatus(GameObject& bar) {
    GameObject& status = Rect("loading", &bar, {1, 0.5f}, {-38, -42}, {76, 24});
    Label(Layer("loading", &status), "\xE2\x80\xA6", 22, Soft);
    Label(Layer("failed", &status), "Offline", 18, {1, 0.55f, 0.6f, 1});
    status.AddComponent<LoadingAuto>(&status, true);
}

void BuildTopBar(GameObject& canvas, MainSceneButtonController& menu, MainSceneParts& parts) {
    GameObject& bar = Rect("home_ui_top_bg", &canvas, {0.5f, 1}, {0, -60}, {720, 120});
    Picture(bar, {0.05f, 0.03f, 0.12f, 0.85f});

    // The three counters are anchored to the bar's left edge and leave gaps of 15: energy covers
    // 10 to 180, coins 195 to 365 and stars 380 to 520. A wider counter needs the ones after it
    // moved. The gift button, anchored on the right, starts at 574.
    GameObject& energy =
        Counter("energy_bg", bar, {95, 18}, 170, "icon_energy", "text_energy_num", parts.energy);
    // The whole pill is the button; the plus sign is a caption on it without an action of its own.
    Clickable(energy, [&menu] { menu.ClickShowLayerButton(ObjectNames::EnergyMask); });
    Label(Rect("plus", &energy, {1, 0.5f}, {-18, 0}, {30, 40}), "+", 34, Accent);
    GameObject& timer = Rect("img_energyTime_bg", &bar, {0, 0.5f}, {95, -32}, {130, 34});
    Picture(timer, {0.2f, 0.15f, 0.4f, 0.9f}).raycastTarget = false;
    parts.recoveryTimer = &timer;
    parts.recoveryTime = &Label(Layer("text_energy_time", &timer), "10:00", 24, Soft);

    Counter("gold_bg", bar, {280, 18}, 170, "icon_coin", "text_gold_num", parts.coins);
    Counter("star_bg", bar, {450, 18}, 140, "star_on", "text_star_num", parts.stars);

    GameObject& gift = Rect("btn_gift", &bar, {1, 0.5f}, {-110, 8}, {72, 72});
    Picture(gift, {1, 1, 1, 1}, "button_video");
    Clickable(gift, [&menu] { menu.ClickGiftBtn(); });
    Label(Rect("text_gift", &bar, {1, 0.5f}, {-110, -40}, {110, 26}), "+100", 22, Soft);
    GameObject& settings = Rect("btn_setting", &bar, {1, 0.5f}, {-38, 8}, {60, 60});
    Picture(settings, {0.25f, 0.2f, 0.45f, 1});
    Clickable(settings, [&menu] { menu.ClickShowLayerButton(ObjectNames::SettingMask); });
    Label(Layer("Text", &settings), "\xE2\x9A\x99", 40);
    BuildServerStatus(bar);
    MainScene::BuildSocialAccount(bar, parts);
}

// The selected tab starts with its button disabled and its marker shown, the others the other way
// round. Pressing a tab goes through its own SwitchMenuScript, which holds the marker.
engine::Button& Tab(const std::string& name, GameObject& menuBar, float x, const std::string& caption,
                    bool selected) {
    GameObject& tab = Rect(name, &menuBar, {0.5f, 0.5f}, {x, 0}, {132, 56});
    Picture(tab, {0.14f, 0.11f, 0.28f, 1});
    auto& switcher = tab.AddComponent<SwitchMenuScript>();
    engine::Button& button = Clickable(tab, [&switcher] { switcher.SwitchMenuImage(); });
    button.interactable = !selected;
    Label(Layer("Text", &tab), caption, 26);
    GameObject& marker = Rect("animation", &tab, {0.5f, 0}, {0, 3}, {120, 6});
    Picture(marker, Accent).raycastTarget = false;
    marker.SetActive(selected);
    switcher.marker = &marker;
    return button;
}

// Builds the three difficulty buttons over one SwitchDiffLabel, which holds the pictures for both
// states. The bar takes the same place as the search field, 34 below the page's centre, and
// therefore starts hidden.
void BuildDifficultyBar(GameObject& songUi, MainSceneParts& parts) {
    GameObject& bar = Rect("difficulty", &songUi, {0.5f, 0.5f}, {0, -34}, {660, 60});
    auto& labels = bar.AddComponent<SwitchDiffLabel>();
    labels.orgDiffBg = UiPicture("button_secondary");
    labels.checkedDiffBg = UiPicture("button_primary");
    for (const char* difficulty : {"easy", "normal", "hard"}) {
        auto picture = UiPicture(std::string("badge_") + difficulty);
        // A difficulty uses one badge for both its plain and its checked state, so among these
        // pictures just the background tells the selected one apart.
        if (std::string(difficulty) == "easy") labels.orgEasyText = labels.checkedEasyText = picture;
        if (std::string(difficulty) == "normal") labels.orgNormalText = labels.checkedNormalText = picture;
        if (std::string(difficulty) == "hard") labels.orgHardText = labels.checkedHardText = picture;
    }
    struct SubTab {
        const char* name;
        float x;
        void (SwitchDiffLabel::*select)();
        int index;
    };
    for (const SubTab& sub :
         {SubTab{"easy", -220, &SwitchDiffLabel::ClickEasyButton, SwitchDiffLabel::Easy},
          SubTab{"normal", 0, &SwitchDiffLabel::ClickNormalButton, SwitchDiffLabel::Normal},
          SubTab{"hard", 220, &SwitchDiffLabel::ClickHardButton, SwitchDiffLabel::Hard}}) {
        const bool selected = std::string(sub.name) == "easy";
        GameObject& background =
            Rect(std::string("img_") + sub.name + "_bg", &bar, {0.5f, 0.5f}, {sub.x, 0}, {200, 58});
        Picture(background, {1, 1, 1, 1}).sprite = selected ? labels.checkedDiffBg : labels.orgDiffBg;
        // The member pointer is copied into the handler, because the list that sub refers to is
        // gone once the loop ends. The shared ClickDiffButton runs before the chosen difficulty's
        // own method, and that order has to stay.
        engine::Button& button = Clickable(background, [&labels, select = sub.select] {
            labels.ClickDiffButton();
            (labels.*select)();
        });
        button.interactable = !selected;
        // The slot comes from SwitchDiffLabel's constant and not from the loop's position, so
        // reordering the list above leaves the buttons and labels in their right slots.
        parts.difficulties[sub.index] = &button;
        GameObject& label = Rect(std::string("img_") + sub.name, &bar, {0.5f, 0.5f}, {sub.x, 0}, {120, 44});
        engine::Image& picture = Picture(label, {1, 1, 1, 1}, (std::string("badge_") + sub.name).c_str());
        picture.raycastTarget = false;
        parts.difficultyLabels[sub.index] = &picture;
    }
    bar.SetActive(false);
    parts.difficultyBar = &bar;
}

engine::InputField& BuildSearch(GameObject& songUi, MainSceneButtonController& menu) {
    GameObject& search = Rect("search", &songUi, {0.5f, 0.5f}, {0, -34}, {640, 58});
    Picture(search, {0.08f, 0.06f, 0.18f, 1});
    auto& field = search.AddComponent<engine::InputField>();
    engine::Text& text = LeftLabel(Rect("Text", &search, {0.5f, 0.5f}, {20, 0}, {580, 50}), "", 28);
    field.label = text;
    engine::Text& hint = LeftLabel(Rect("Placeholder", &search, {0.5f, 0.5f}, {20, 0}, {580, 50}),
                                   "Search songs", 28, {0.55f, 0.52f, 0.7f, 1});
    // Runs on every change of the text: the hint shows while the field is empty, and the search is
    // run again, also when the text has been cleared.
    field.onValueChanged.AddListener([&menu, &hint](const std::string& value) {
        hint.gameObject().SetActive(value.empty());
        menu.Search();
    });
    return field;
}

void BuildSongPage(GameObject& canvas, MainSceneButtonController& menu, MainSceneParts& parts) {
    GameObject& songUi = Rect("SongUI", &canvas, {0.5f, 1}, {0, -190}, {720, 136});
    parts.songPage = &songUi;
    GameObject& tabs = Rect("song_menu", &songUi, {0.5f, 0.5f}, {0, 34}, {700, 60});
    // Tabs are 132 wide and 140 apart, so 8 units lie between neighbours, and the five cover -346
    // to 346 of the 700 wide row. The "All" tab is the one that starts selected.
    parts.tabs = {&Tab("lab_all", tabs, -280, "All", true), &Tab("lab_level", tabs, -140, "Stars", false),
                  &Tab("lab_difficulty", tabs, 0, "Difficulty", false),
                  &Tab("lab_favorite", tabs, 140, "Favourite", false),
                  &Tab("lab_mine", tabs, 280, "My songs", false)};
    parts.search = &BuildSearch(songUi, menu);
    BuildDifficultyBar(songUi, parts);

    GameObject& list = Rect("song_list", &canvas, {0.5f, 1}, {0, -270}, {670, 900});
    // With the pivot on the top edge, the position gives the list's top. It runs from 270 to 1170
    // below the canvas's top, ending 2 units above the navigation bar, which starts at 1172.
    engine::RectTransform::Of(list).pivot = {0.5f, 1};
    // Fully transparent, but left as a raycast target, unlike the decorative pictures here.
    Picture(list, {0, 0, 0, 0});
    auto& scroll = list.AddComponent<engine::ScrollList>();
    // The menu has its ranking layer by the time the first cells are made.
    scroll.cellTemplate = [&menu]() -> GameObject& { return MainScene::SongCell(menu); };
    scroll.cellSize = 150;
    scroll.spacing = 10;
    parts.songList = &scroll;
    // Over the top of the list; hidden with the song page.
    engine::Text& note =
        Label(Rect("text_empty_list", &songUi, {0.5f, 0.5f}, {0, -230}, {640, 80}), "", 32, Soft);
    note.gameObject().SetActive(false);
    parts.emptyNote = &note;
}

// These pages take the places of the song page and its list, at the same top positions, so they
// start hidden to keep them from covering each other.
void BuildOtherPages(GameObject& canvas, MainSceneParts& parts) {
    GameObject& newSongs = Rect("NewSong", &canvas, {0.5f, 1}, {0, -190}, {720, 136});
    Label(Layer("Title", &newSongs), "New songs", 40);
    newSongs.SetActive(false);
    parts.newSongs = &newSongs;
    GameObject& updates = Rect("update_list", &canvas, {0.5f, 1}, {0, -270}, {670, 980});
    engine::RectTransform::Of(updates).pivot = {0.5f, 1};
    Picture(updates, {0.06f, 0.04f, 0.14f, 0.6f});
    Label(Rect("Text", &updates, {0.5f, 1}, {0, -80}, {600, 100}),
          "New songs arrive with updates of the game.", 28, Soft);
    // Meanwhile, the studio's other games.
    Label(Rect("text_more_games", &updates, {0.5f, 1}, {0, -170}, {600, 50}), "More games from us", 32);
    PromoCells::Banner("banner", &updates, {0.5f, 1}, {0, -320}, {630, 210});
    for (int i = 0; i < 3; ++i)
        PromoCells::Icon("AppIcon" + std::to_string(i + 1), &updates, {0.5f, 1},
                         {200.0f * static_cast<float>(i - 1), -540}, 160);
    updates.SetActive(false);
    parts.updates = &updates;

    parts.collection = &MainScene::BuildCollectionPage(canvas);
}

void BuildNavigation(GameObject& canvas, MainSceneButtonController& menu, MainSceneParts& parts) {
    GameObject& bar = Rect("bottom_bg", &canvas, {0.5f, 0}, {0, 54}, {720, 108});
    Picture(bar, {0.05f, 0.03f, 0.12f, 0.92f});
    struct Page {
        const char* name;
        const char* caption;
        float x;
        void (MainSceneButtonController::*open)();
    };
    const Page pages[] = {
        Page{"btn_start", "Songs", -240, &MainSceneButtonController::ClickMusic},
        Page{"btn_newsong", "New", 0, &MainSceneButtonController::ClickNewSong},
        Page{"btn_collection", "Collection", 240, &MainSceneButtonController::ClickCollection}};
    // The first entry must stay the songs page, as index 0 is what gets the highlight, the marker
    // and the disabled button. The index is also the slot in parts.navigation.
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        const Page& page = pages[i];
        const bool current = i == 0;
        GameObject& button = Rect(page.name, &canvas, {0.5f, 0}, {page.x, 54}, {220, 90});
        parts.navigation[i] = &button;
        // The buttons of the other pages have the same picture at zero opacity, so the highlight
        // can be moved by changing alpha alone.
        Picture(button, {1, 1, 1, current ? 1.0f : 0.0f}, "button_primary");
        // The page's method is copied because the pages array is local to this function. The
        // highlight is updated first, then the page is opened.
        Clickable(button, [&menu, &button, open = page.open] {
            menu.DisplayButton(button);
            (menu.*open)();
        }).interactable = !current;
        if (current) {
            GameObject& marker = Rect("Image", &button, {0.5f, 1}, {0, -4}, {80, 6});
            Picture(marker, {1, 1, 1, 1}).raycastTarget = false;
            parts.songsMarker = &marker;
        }
        Label(Layer("Text", &button), page.caption, 30);
    }
}

// A template drawn for the 1080 x 1920 layout, fitted to this scene's 720 x 1280 canvas.
GameObject& InLayoutUnits(GameObject& root) {
    // Anchors, position and size are all set again here, so whatever placement the template came
    // with is dropped.
    auto& rect = engine::RectTransform::Of(root);
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.SetAnchoredPosition({0, 0});
    rect.SetSize({720 * CanvasScale, 1280 * CanvasScale});
    // The canvas scales by 1.5 and this by 1 / 1.5, so under the canvas the template ends up at
    // scale 1: its 1080 units cover the canvas's 720.
    root.transform().localScale = {1 / CanvasScale, 1 / CanvasScale, 1};
    return root;
}

}  // namespace

void MainScene::Register(engine::Engine& engine) {
    engine.RegisterScene(Name, [] { Build(); });
}

// Sets the pictures on the menu controller itself; Build calls this before the layers are built
// with that controller.
void MainScene::RankPictures(MainSceneButtonController& menu) {
    menu.mImg_rank_frist = UiPicture("rank_first");
    menu.mImg_rank_second = UiPicture("rank_second");
    menu.mImg_rank_thirty = UiPicture("rank_third");
    menu.mImg_rank_zero = UiPicture("rank_zero");
}

void MainScene::Build() {
    engine::CreateObject("EffectAudio").AddComponent<EffectAudioManager>();
    engine::CreateObject("YoutubeManager").AddComponent<YoutubeManager>();
    engine::Instantiate(ToastTemplate);

    GameObject& controller = engine::CreateObject("MainSceneController");
    // Button handlers keep a reference to this component, so it has to exist before the builders
    // run and must outlive the buttons.
    auto& menu = controller.AddComponent<MainSceneButtonController>();
    RankPictures(menu);

    GameObject& canvas = Rect("Canvas", nullptr, {0.5f, 0.5f}, {0, 0}, {720, 1280});
    // 720 x 1280 units scaled by 1.5 fill the 1080 x 1920 layout, so sizes inside this canvas are
    // given in the smaller units.
    canvas.transform().localScale = {CanvasScale, CanvasScale, 1};
    canvas.AddComponent<MainSceneUIMgr>();
    Picture(Layer("background", &canvas), {0.2f, 0.15f, 0.4f, 1}, "background_main").raycastTarget = false;
    // Starts empty and is filled in by the builders below, so Open has to wait until the last of
    // them has returned.
    MainSceneParts parts;
    BuildSongPage(canvas, menu, parts);
    BuildOtherPages(canvas, parts);
    BuildTopBar(canvas, menu, parts);
    BuildNavigation(canvas, menu, parts);
    // The layers come after the pages and bars, which makes them later children of the canvas.
    BuildLayers(canvas, menu, parts);
    MainSceneParts::Open(parts);
    // Last, so that the scene's parts are open when it wakes.
    controller.AddComponent<MainSceneScriptController>().rateLayer = []() -> GameObject& {
        return InLayoutUnits(RatePanelTemplate::Build());
    };
    controller.AddComponent<AutoCheckDaily>();
}
