#pragma once
// The building blocks every scene layout is made of: world objects and meshes, UI
// rectangles, pictures, labels, buttons and full-screen panels, with the shipped UI
// pictures looked up by name.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Texture;
}  // namespace engine

namespace SceneParts {

// A shipped UI picture ("UI/" + name); null (the graphic then shows its plain colour) when missing.
std::shared_ptr<engine::Texture> UiPicture(const std::string& name);
// A material of that colour, or of the picture tinted by the colour's alpha when it exists.
std::shared_ptr<engine::Material> Look(engine::Color color, const char* picture = nullptr);
// An image on the object: the picture when it exists, else a plain rectangle of the colour.
engine::Image& Picture(engine::GameObject& object, engine::Color color, const char* picture = nullptr);

// A world object at a local position and scale.
engine::GameObject& Object(const std::string& name, engine::GameObject* parent, engine::Vec3 position = {},
                           engine::Vec3 scale = {1, 1, 1});
// A world object drawn as a cube, or as a quad lying flat on the floor.
engine::GameObject& Mesh(const std::string& name, engine::GameObject* parent, engine::Vec3 position,
                         engine::Vec3 scale, std::shared_ptr<engine::Material> material, bool flat = false);

// A UI rectangle anchored at `anchor` of its parent, pivot at its centre.
engine::GameObject& Rect(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size);
// A UI rectangle filling its parent.
engine::GameObject& Layer(const std::string& name, engine::GameObject* parent);
// A centred label on the object that lets pointers through.
engine::Text& Label(engine::GameObject& object, const std::string& text, int size,
                    engine::Color color = {1, 1, 1, 1});
// A label as Label makes it, aligned to the left.
engine::Text& LeftLabel(engine::GameObject& object, const std::string& text, int size,
                        engine::Color color = {1, 1, 1, 1});
// A left label of one line: a name too long for it ends in an ellipsis rather than running
// over what lies beside it.
engine::Text& LineLabel(engine::GameObject& object, const std::string& text, int size,
                        engine::Color color = {1, 1, 1, 1});
// A blue button with a caption in its child "Text"; a click runs `action`.
engine::GameObject& Button(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, const std::string& caption,
                           std::function<void()> action, int fontSize = 48);
// Makes the object a button that can be disabled (not interactable) and whose listeners
// can be replaced; `action` (when set) is its first listener. Needs a graphic to catch clicks.
engine::Button& Clickable(engine::GameObject& object, std::function<void()> action = {});
// A full-screen panel: a card with a title over a dimmed backdrop; `opacity` 1 hides what
// lies under it.
engine::GameObject& Panel(const std::string& name, engine::GameObject* parent, const std::string& title,
                          bool shown, float opacity = 0.72f);
// A hidden pop-up layer over a dimmed backdrop, with its "Frame" panel of `frameSize`
// (handed back in `frame`).
engine::GameObject& Mask(const std::string& name, engine::GameObject& parent, engine::Vec2 frameSize,
                         engine::GameObject*& frame);
// The round close button "btn_close" at the frame's top right; a click runs `close`.
void CloseButton(engine::GameObject& frame, std::function<void()> close);
// Gives the object's image a shipped picture in place of its plain colour; a missing
// picture keeps the colour.
void Skin(engine::GameObject& object, const char* picture);
// A centred button with the `skin` picture, a shipped `icon` at its left and a caption.
engine::GameObject& IconButton(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                               engine::Vec2 size, const std::string& caption, const char* skin,
                               const char* icon, std::function<void()> action);

}  // namespace SceneParts
