/*
 * Creates the two objects a run needs before its menus, the toolkit root and the catalogue loader,
 * and can open a scene right after both.
 */
#include "game/shell/StartUp.h"

#include "engine/core/Engine.h"
#include "game/library/DataLoadManager.h"
#include "game/library/SongLibManager.h"
#include "game/toolkit/AdmobManager.h"
#include "game/toolkit/SDKManager.h"

engine::GameObject& StartUp::ToolkitRoot() {
    engine::GameObject& root = engine::CreateObject("SDKManager");
    // Switched off before the component is added, so that the bootstrap waits for the activation.
    root.SetActive(false);
    root.AddComponent<TavrentTools::SDKManager>();
    return root;
}

void StartUp::LoadCatalogue() {
    if (SongLibManager::getInstance().IsLoaded()) return;
    engine::GameObject& loader = engine::CreateObject("DataLoad");
    loader.AddComponent<DataLoadManager>();
    engine::DontDestroyOnLoad(loader);
}

void StartUp::BringUpToolkit() {
    // An existing ad manager is the sign that the toolkit is up.
    if (!TavrentTools::AdmobManager::GetInstance()) ToolkitRoot().SetActive(true);
}

void StartUp::OpenDirectly(engine::Engine& engine, std::string_view scene) {
    BringUpToolkit();
    LoadCatalogue();
    engine.LoadScene(scene);
}
