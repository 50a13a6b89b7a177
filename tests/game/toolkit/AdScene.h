#pragma once
// An engine with the simulated ad network and the toolkit brought up on a root object, as
// the start scene does, and a toast manager for the "video is loading..." toast.

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "engine/services/Settings.h"
#include "engine/ui/Text.h"
#include "game/common/ToastManager.h"
#include "game/toolkit/AdmobID.h"
#include "game/toolkit/AdmobManager.h"
#include "game/toolkit/SDKManager.h"

class AdScene {
public:
    using Kind = engine::SimulatedAdNetwork::AdKind;

    explicit AdScene(engine::AdSimulation simulation) {
        TavrentTools::AdmobID::UseSettings(ShippedIds());
        auto made = std::make_unique<engine::SimulatedAdNetwork>(std::move(simulation));
        network = made.get();
        engine::Services services;
        services.ads = std::move(made);
        engine = std::make_unique<engine::Engine>();
        engine::GetServices(*engine) = std::move(services);
        engine->Instantiate(ToastTemplate);
        engine::GameObject& root = engine->CreateObject("SDKManager");
        root.SetActive(false);
        root.AddComponent<TavrentTools::SDKManager>();
        root.SetActive(true);
        manager = TavrentTools::AdmobManager::GetInstance();
    }

    // One frame of the game with every ad event it raised delivered.
    void Frame(double seconds = 1.0 / 60) {
        engine->Step(seconds);
        network->WaitForEvents();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // The ad units loaded for one kind, in order.
    std::vector<std::string> Units(Kind kind) const {
        std::vector<std::string> units;
        for (const auto& load : network->Loads())
            if (load.kind == kind) units.push_back(load.unitId);
        return units;
    }
    std::string ToastText() const {
        return engine->Find("toastObject/text_toast")->GetComponent<engine::Text>()->text;
    }

    // The shipped ids (the defaults), so that earlier tests' settings do not leak in.
    static engine::Settings ShippedIds() {
        engine::Settings settings;
        const char* ids[] = {"FOURBEAT_AD_APP_ID=local-app-0000000000000000~0000000000",
                             "FOURBEAT_AD_BANNER_ID_HI=local-banner-hi",
                             "FOURBEAT_AD_BANNER_ID_MID=local-banner-mid",
                             "FOURBEAT_AD_BANNER_ID_LOW=local-banner-low",
                             "FOURBEAT_AD_INTER_ID_HI=local-inter-hi",
                             "FOURBEAT_AD_INTER_ID_MID=local-inter-mid",
                             "FOURBEAT_AD_INTER_ID_LOW=local-inter-low",
                             "FOURBEAT_AD_REWARD_ID_HI=local-reward-hi",
                             "FOURBEAT_AD_REWARD_ID_MID=local-reward-mid",
                             "FOURBEAT_AD_REWARD_ID_LOW=local-reward-sample",
                             "FOURBEAT_AD_TEST_DEVICE_ID=0123456789ABCDEF0123456789ABCDEF",
                             nullptr};
        settings.MergeEnvironment(ids);
        return settings;
    }

    engine::SimulatedAdNetwork* network = nullptr;
    std::unique_ptr<engine::Engine> engine;
    TavrentTools::AdmobManager* manager = nullptr;
};
