/*
 * Maps the note type to one of three materials and puts it on the mesh of the child "Cube"; the
 * type is stored even when no mesh is found.
 */
#include "game/gameplay/NoteObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

void NoteObject::NoteType(int value) {
    std::shared_ptr<engine::Material> look;
    if (value == 1 || value == 4) look = TapMaterial;
    if (value == 2) look = flickMaterial;
    if (value == 3) look = holdMaterial;
    // An unset material counts as no look, so the mesh keeps its own without a warning.
    if (look) {
        engine::GameObject* cube = gameObject().Find("Cube");
        auto* mesh = cube ? cube->GetComponent<engine::MeshRenderer>() : nullptr;
        if (mesh)
            mesh->material = look;
        else
            engine::LogWarning("NoteObject: no \"Cube\" mesh on " + gameObject().Name());
    }
    noteType = value;
}
