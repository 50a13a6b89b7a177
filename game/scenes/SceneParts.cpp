/*
 * Provides the building blocks from which the scenes' builders put together their objects: world
 * objects and meshes, anchored rectangles, pictures, labels, buttons and panels. The larger
 * helpers are composed of the smaller ones, so a change to Rect, Picture or Label shows in
 * everything above them. Pictures are optional throughout: the given colour is used as it is until
 * a sprite or texture is found, and then it gives way to white with the same alpha. The returned
 * references belong to objects already placed in the tree, and callers go on to adjust them.
 */
#include "game/scenes/SceneParts.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/ClickAction.h"
#include "game/common/ResourceFiles.h"
#include "game/contract/ResourcePrefixes.h"

namespace SceneParts {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The result can be empty, and the helpers below test it before they switch from colour to
// picture.
std::shared_ptr<engine::Texture> UiPicture(const std::string& name) {
    return ResourceFiles::Picture(ResourcePrefixes::Ui + name);
}

std::shared_ptr<engine::Material> Look(Color color, const char* picture) {
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    if (picture) material->texture = UiPicture(picture);
    // A texture is shown untinted, so only the alpha of the given colour survives; without one the
    // material keeps the full colour.
    if (material->texture) material->color = {1, 1, 1, color.a};
    return material;
}

// The image is left able to receive pointers. Callers switch raycastTarget off for decoration,
// which would otherwise catch taps meant for what lies behind it.
engine::Image& Picture(GameObject& object, Color color, const char* picture) {
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    if (picture) image.sprite = UiPicture(picture);
    if (image.sprite) image.color = {1, 1, 1, color.a};
    return image;
}

GameObject& Object(const std::string& name, GameObject* parent, Vec3 position, Vec3 scale) {
    GameObject& object = engine::CreateObject(name, parent);
    object.transform().localPosition = position;
    object.transform().localScale = scale;
    return object;
}

GameObject& Mesh(const std::string& name, GameObject* parent, Vec3 position, Vec3 scale,
                 std::shared_ptr<engine::Material> material, bool flat) {
    GameObject& object = Object(name, parent, position, scale);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    // A flat mesh becomes a quad turned 90 degrees about x so that it lies down; otherwise the
    // renderer keeps the mesh it came with.
    if (flat) {
        renderer.mesh = engine::Mesh::Quad(8);
        object.transform().localEulerAngles = {90, 0, 0};
    }
    renderer.material = std::move(material);
    return object;
}

// Both anchors are the same point, so the size is fixed and does not stretch with the parent. The
// position is measured from that point: anchor {1, 1} with {-170, -90} puts the centre 170 left of
// and 90 below the top right corner.
GameObject& Rect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& object = engine::CreateObject(name, parent);
    auto& rect = engine::RectTransform::Of(object);
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.SetAnchoredPosition(position);
    rect.SetSize(size);
    return object;
}

// Has no size of its own and follows its parent, which suits full-screen layers and button
// captions.
GameObject& Layer(const std::string& name, GameObject* parent) {
    GameObject& object = engine::CreateObject(name, parent);
    engine::RectTransform::Of(object).StretchToParent();
    return object;
}

engine::Text& Label(GameObject& object, const std::string& text, int size, Color color) {
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = engine::TextAlignment::Center;
    // A button's caption covers the whole button, so text that caught pointers would keep taps
    // from the button's own picture.
    label.raycastTarget = false;
    return label;
}

engine::Text& LeftLabel(GameObject& object, const std::string& text, int size, Color color) {
    engine::Text& label = Label(object, text, size, color);
    label.alignment = engine::TextAlignment::Left;
    return label;
}

engine::Text& LineLabel(GameObject& object, const std::string& text, int size, Color color) {
    engine::Text& label = LeftLabel(object, text, size, color);
    label.ellipsis = true;
    return label;
}

// Uses ClickAction, whereas Clickable adds the engine's own button. The blue is what shows unless
// Skin finds a picture afterwards.
GameObject& Button(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
                   const std::string& caption, std::function<void()> action, int fontSize) {
    GameObject& button = Rect(name, parent, anchor, position, size);
    Picture(button, {0.18f, 0.55f, 0.95f, 1});
    button.AddComponent<ClickAction>(std::move(action));
    Label(Layer("Text", &button), caption, fontSize);
    return button;
}

engine::Button& Clickable(GameObject& object, std::function<void()> action) {
    auto& button = object.AddComponent<engine::Button>();
    // An empty action adds no listener, so the caller can attach one later through the returned
    // button.
    if (action) button.onClick.AddListener(std::move(action));
    return button;
}

GameObject& Panel(const std::string& name, GameObject* parent, const std::string& title, bool shown,
                  float opacity) {
    GameObject& panel = Layer(name, parent);
    Picture(panel, {0.03f, 0.02f, 0.07f, opacity});
    // The card lets pointers through to the panel's full-screen picture behind it.
    Picture(Rect("card", &panel, {0.5f, 0.5f}, {0, 40}, {920, 700}), {0.14f, 0.1f, 0.3f, 1}, "panel")
        .raycastTarget = false;
    Label(Rect("Title", &panel, {0.5f, 0.5f}, {0, 260}, {900, 160}), title, 64);
    // Set last, so the panel is complete before it is hidden or left on show.
    panel.SetActive(shown);
    return panel;
}

// Returns the dimmed layer, which starts hidden, and hands the frame back through the last
// parameter. Content goes into the frame; showing and hiding is done on the layer.
GameObject& Mask(const std::string& name, GameObject& parent, Vec2 frameSize, GameObject*& frame) {
    GameObject& layer = Layer(name, &parent);
    Picture(layer, {0.02f, 0.01f, 0.06f, 0.78f});
    frame = &Rect("Frame", &layer, {0.5f, 0.5f}, {0, 0}, frameSize);
    Picture(*frame, {0.16f, 0.13f, 0.3f, 1}, "panel");
    layer.SetActive(false);
    return layer;
}

// The button hides nothing by itself; the action passed in has to close the layer.
void CloseButton(GameObject& frame, std::function<void()> close) {
    GameObject& button = Rect("btn_close", &frame, {1, 1}, {-36, -36}, {64, 64});
    Picture(button, {0.8f, 0.3f, 0.4f, 1}, "button_close");
    Clickable(button, std::move(close));
}

// Needs the Image to be there already, so it is called after Button or Picture. Without an image
// or without the picture it changes nothing, and the plain colour stays.
void Skin(GameObject& object, const char* picture) {
    auto* image = object.GetComponent<engine::Image>();
    auto sprite = image ? UiPicture(picture) : nullptr;
    if (!sprite) return;
    image->sprite = std::move(sprite);
    image->color = {1, 1, 1, image->color.a};
}

GameObject& IconButton(const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                       const std::string& caption, const char* skin, const char* icon,
                       std::function<void()> action) {
    GameObject& button = Button(name, parent, {0.5f, 0.5f}, position, size, caption, std::move(action));
    Skin(button, skin);
    // The icon scales with the button's height: at 160 it is 112 across and centred 88 from the
    // left edge, which leaves a margin of 32.
    GameObject& picture =
        Rect("icon", &button, {0, 0.5f}, {size.y * 0.55f, 0}, {size.y * 0.7f, size.y * 0.7f});
    Picture(picture, {1, 1, 1, 1}, icon).raycastTarget = false;
    return button;
}

}  // namespace SceneParts
