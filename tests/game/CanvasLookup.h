#pragma once
// Lookups the scene tests make below the open scene's "Canvas": an object by path, whether
// it shows, and the text of its label ("<none>" when there is no label).

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

struct CanvasLookup {
    static engine::GameObject* Find(const std::string& path) {
        engine::GameObject* canvas = engine::Find("Canvas");
        return canvas ? canvas->Find(path) : nullptr;
    }
    static bool Showing(const std::string& path) {
        engine::GameObject* object = Find(path);
        return object && object->ActiveInHierarchy();
    }
    static std::string Text(const std::string& path) { return TextOf(Find(path)); }
    static std::string Text(engine::GameObject& root, const std::string& path) {
        return TextOf(root.Find(path));
    }

private:
    static std::string TextOf(engine::GameObject* object) {
        auto* label = object ? object->GetComponent<engine::Text>() : nullptr;
        return label ? label->text : "<none>";
    }
};
