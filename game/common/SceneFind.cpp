/*
 * Looks up scene objects by name or path and shows, tests or labels them. The lookups log a
 * warning on a miss, and the helpers built on them then do nothing or answer false.
 */
#include "game/common/SceneFind.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

engine::GameObject* SceneFind::Under(std::string_view root, std::string_view path) {
    engine::GameObject* base = engine::Find(root);
    engine::GameObject* found = base ? base->Find(path) : nullptr;
    // One warning covers both a missing root and a missing path below it.
    if (!found)
        engine::LogWarning("scene: no \"" + std::string(path) + "\" under \"" + std::string(root) + "\"");
    return found;
}

engine::GameObject* SceneFind::Named(std::string_view name) {
    engine::GameObject* found = engine::Find(name);
    if (!found) engine::LogWarning("scene: no \"" + std::string(name) + "\"");
    return found;
}

void SceneFind::Show(std::string_view root, std::string_view path, bool shown) {
    if (engine::GameObject* object = Under(root, path)) object->SetActive(shown);
}

bool SceneFind::IsShowing(std::string_view root, std::string_view path) {
    engine::GameObject* object = Under(root, path);
    // An object that is itself switched on still counts as hidden under an inactive parent.
    return object && object->ActiveInHierarchy();
}

void SceneFind::SetText(engine::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::Text>() : nullptr) label->text = text;
}

void SceneFind::SetText(engine::GameObject* object, std::string_view path, const std::string& text) {
    // Uses the object's own Find, so a missing path is passed on as null and ignored without a
    // warning.
    SetText(object ? object->Find(path) : nullptr, text);
}
