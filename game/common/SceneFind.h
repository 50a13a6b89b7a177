#pragma once
// Scene lookups by the names the layout gives its objects: "X" anywhere in the open
// scene, or "X" as a relative path below the object named R (inactive ones included).

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

class SceneFind {
public:
    SceneFind() = delete;

    // The object at `path` below the active object named `root`; null, and logged, when missing.
    static engine::GameObject* Under(std::string_view root, std::string_view path);
    // The active object of that name; null, and logged, when missing.
    static engine::GameObject* Named(std::string_view name);
    // Shows or hides `path` below `root` when it exists.
    static void Show(std::string_view root, std::string_view path, bool shown);
    // Sets the text of the label on the object (or at `path` below it) when both exist.
    static void SetText(engine::GameObject* object, const std::string& text);
    static void SetText(engine::GameObject* object, std::string_view path, const std::string& text);
    // Whether `path` below `root` exists and is showing.
    static bool IsShowing(std::string_view root, std::string_view path);
};
