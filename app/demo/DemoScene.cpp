/*
 * Builds the "Demo" scene entirely in code, with no scene file. Registration stores a builder that
 * first makes the 3D lanes, then a canvas with the widgets, and last the keys, which need both the
 * canvas and the lanes. Small helpers create an object, add one component and return a reference
 * to it, so callers can adjust it or wire it to another. Callbacks and key fields then link the
 * pieces: a tap or a slider move rewrites a text, and a key holds its own picture and its lane's
 * particles.
 */
#include "app/demo/DemoScene.h"

#include <memory>
#include <string>

#include "app/demo/DemoCell.h"
#include "app/demo/DemoKey.h"
#include "app/demo/DemoMover.h"
#include "engine/core/Engine.h"
#include "engine/input/InputRouter.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/LaneKeys.h"

using namespace engine;

namespace {

// Colour of the odd lanes; the even ones get a darker shade so that neighbours stand apart.
constexpr Color LaneColour{0.55f, 0.25f, 0.75f, 1};

// Each call makes its own material, so recolouring one object leaves the others alone. This
// function hides the engine's type of the same name, which is why the type is written engine::Mesh
// here.
MeshRenderer& Mesh(GameObject& object, std::shared_ptr<const engine::Mesh> mesh, Color colour) {
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = std::make_shared<Material>(Material{colour, nullptr, {}});
    return renderer;
}

// Returns the lanes' parent object so that the keys' hit effects can be placed in the same space
// as the lanes.
GameObject& BuildWorld() {
    GameObject& cameraObject = CreateObject("Main Camera");
    cameraObject.transform().localPosition = {0, 5, -9};
    cameraObject.transform().localEulerAngles = {15, 0, 0};
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 60;
    camera.backgroundColor = {0.05f, 0.05f, 0.12f, 1};

    GameObject& lanes = CreateObject("GameObject");
    for (int lane = 1; lane <= 4; ++lane) {
        GameObject& path = CreateObject("path" + std::to_string(lane), &lanes);
        // Lane centres lie 2 units apart: lane 1 at x -3, lane 2 at -1, lane 4 at 3. The x scale
        // of 1.9 is a little less than that step, which leaves a thin gap between lanes. The 90
        // degree turn lays the upright quad flat.
        path.transform().localPosition = {-3.0f + 2.0f * (lane - 1), 0, 26};
        path.transform().localEulerAngles = {90, 0, 0};
        path.transform().localScale = {1.9f, 60, 1};
        Mesh(path, engine::Mesh::Quad(16), lane % 2 ? LaneColour : Color{0.45f, 0.2f, 0.65f, 1});
    }
    GameObject& line = CreateObject("judgement_line", &lanes);
    line.transform().localPosition = {0, 0.05f, 0};
    line.transform().localScale = {8, 0.1f, 0.3f};
    Mesh(line, engine::Mesh::Box(), {1, 1, 1, 1}).sortingOrder = 1;

    GameObject& note = CreateObject("note", &lanes);
    // x -1 is the centre of lane 2, and z 50 equals DemoMover's default start. With the defaults
    // the box travels to z 0, where the judgement line lies, in 3 seconds.
    note.transform().localPosition = {-1, 0.3f, 50};
    note.transform().localScale = {1.6f, 0.6f, 1};
    Mesh(note, engine::Mesh::Box(), {0.95f, 0.3f, 0.25f, 1}).sortingOrder = 1;
    note.AddComponent<DemoMover>();
    return lanes;
}

// Anchors and pivot all sit at the parent's (0, 0) corner, so the position is the offset of the
// object's own corner and the size is its real size, whatever the parent measures.
GameObject& UiObject(std::string name, GameObject& parent, Vec2 position, Vec2 size) {
    GameObject& object = CreateObject(std::move(name), &parent);
    RectTransform& rect = RectTransform::Of(object);
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return object;
}

// The text lies on a child stretched over the parent, so the parent alone decides where it goes.
// To place a text freely, pass a fresh UiObject as the parent.
Text& Label(GameObject& parent, std::string text, int size, TextAlignment alignment) {
    GameObject& object = CreateObject("Text", &parent);
    RectTransform::Of(object).StretchToParent();
    auto& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.alignment = alignment;
    return label;
}

Image& Picture(GameObject& object, Color colour) {
    auto& image = object.AddComponent<Image>();
    image.color = colour;
    return image;
}

void BuildWidgets(GameObject& canvas) {
    Label(UiObject("title", canvas, {40, 1800}, {1000, 90}), "fourbeat  Demo", 64, TextAlignment::Center);

    GameObject& buttonObject = UiObject("btn_tap", canvas, {40, 1640}, {320, 120});
    Picture(buttonObject, {0.2f, 0.7f, 0.3f, 1});
    auto& button = buttonObject.AddComponent<Button>();
    Label(buttonObject, "Tap me", 48, TextAlignment::Center);
    Text& taps =
        Label(UiObject("text_taps", canvas, {400, 1640}, {640, 120}), "Taps: 0", 48, TextAlignment::Left);
    // The count lives inside the mutable lambda and rises before it is shown, so the first tap
    // reads "Taps: 1". The text is held by reference and must exist whenever the button can be
    // clicked; both belong to this canvas.
    button.onClick.AddListener(
        [&taps, count = 0]() mutable { taps.text = "Taps: " + std::to_string(++count); });

    Text& sliderText =
        Label(UiObject("text_slider", canvas, {40, 1540}, {1000, 70}), "Slider 50%", 40, TextAlignment::Left);
    GameObject& sliderObject = UiObject("Slider", canvas, {40, 1470}, {1000, 60});
    Picture(sliderObject, {0.3f, 0.3f, 0.35f, 1});
    GameObject& fillObject = CreateObject("Fill", &sliderObject);
    RectTransform::Of(fillObject).StretchToParent();
    Image& fill = Picture(fillObject, {1, 0.6f, 0, 1});
    // The fill covers the slider's area, so it is taken out of pointer hits and the slider beneath
    // receives them.
    fill.raycastTarget = false;
    GameObject& handleObject = CreateObject("Handle", &sliderObject);
    RectTransform& handle = RectTransform::Of(handleObject);
    // Equal anchors keep the handle at its own 40 by 90 size, taller than the 60 unit track.
    handle.anchorMin = {0, 0.5f};
    handle.anchorMax = {0, 0.5f};
    handle.sizeDelta = {40, 90};
    Picture(handleObject, {1, 1, 1, 1});
    auto& slider = sliderObject.AddComponent<Slider>();
    slider.fill = fill;
    slider.handle = handle;
    // Adding 0.5 before the cast rounds to the nearest percent: 0.337 becomes 34.2 and shows 34%.
    slider.onValueChanged.AddListener([&sliderText](float value) {
        sliderText.text = "Slider " + std::to_string(static_cast<int>(value * 100 + 0.5f)) + "%";
    });
    slider.SetValue(0.5f);

    GameObject& fieldObject = UiObject("search", canvas, {40, 1360}, {1000, 80});
    Picture(fieldObject, {0.15f, 0.15f, 0.2f, 1});
    auto& field = fieldObject.AddComponent<InputField>();
    field.label = Label(fieldObject, "", 40, TextAlignment::Left);
    field.SetText("type here");

    GameObject& listObject = UiObject("song_list", canvas, {40, 700}, {320, 600});
    Picture(listObject, {0, 0, 0, 0.4f});
    auto& list = listObject.AddComponent<ScrollList>();
    // A cell and its gap take 120 units, so the 600 unit high list has room for about five of the
    // 12 cells and the rest must be scrolled to.
    list.cellSize = 110;
    list.spacing = 10;
    // Makes one blank cell; its label stays empty until DemoCell is told which index to show.
    list.cellTemplate = []() -> GameObject& {
        GameObject& cell = CreateObject("SongItem");
        Picture(cell, {0.3f, 0.5f, 0.9f, 1});
        Label(cell, "", 40, TextAlignment::Center);
        cell.AddComponent<DemoCell>();
        return cell;
    };
    // Filling comes last, after the template, the sizes and the count that it draws on.
    list.SetTotalCount(12);
    list.RefillCells();
}

void BuildKeys(GameObject& canvas, GameObject& lanes) {
    for (int lane = 1; lane <= 4; ++lane) {
        // Keys start at x 20, 285, 550 and 815. Each is 245 wide in a step of 265, leaving gaps of
        // 20.
        GameObject& key =
            UiObject("key" + std::to_string(lane), canvas, {20.0f + 265 * (lane - 1), 60}, {245, 240});
        auto& image = Picture(key, {1, 1, 1, 0.35f});
        auto& demoKey = key.AddComponent<DemoKey>();
        demoKey.image = image;
        GameObject& effectObject = CreateObject("clickEffect", &lanes);
        // Same x formula as the lane paths, so key and burst belong to the same lane; z 0 puts the
        // burst at the judgement line. Change both formulas together.
        effectObject.transform().localPosition = {-3.0f + 2.0f * (lane - 1), 0.5f, 0};
        auto& effect = effectObject.AddComponent<ParticleEffect>();
        effect.material->color = {1, 0.9f, 0.3f, 1};
        // One above the line and the moving box, which use 1.
        effect.sortingOrder = 2;
        demoKey.burst = effect;
        // With no current router the key is still built, but it is not bound to its lane.
        if (InputRouter* router = InputRouter::Current()) LaneKeys(*router).Bind(lane, key);
    }
}

}  // namespace

void RegisterDemoScene(Engine& engine) {
    engine.RegisterScene("Demo", [] {
        GameObject& lanes = BuildWorld();
        GameObject& canvas = CreateObject("Canvas");
        RectTransform::Of(canvas).StretchToParent();
        BuildWidgets(canvas);
        BuildKeys(canvas, lanes);
    });
}
