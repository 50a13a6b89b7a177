#pragma once
// The ad manager over a simulated network in a test's engine, brought up on a root object
// as the start scene does, with short rewarded videos the test watches or closes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "game/toolkit/SDKManager.h"

class SimulatedAds {
public:
    using StepFunction = std::function<void()>;

    // Installs the network and the toolkit; `step` runs one frame of the test's engine.
    SimulatedAds(engine::Engine& engine, StepFunction step, double videoSeconds = 1) : step(std::move(step)) {
        engine::AdSimulation simulation;
        simulation.videoSeconds = videoSeconds;
        auto made = std::make_unique<engine::SimulatedAdNetwork>(simulation);
        network = made.get();
        engine::GetServices(engine).ads = std::move(made);
        engine::GameObject& root = engine.CreateObject("SDKManager");
        root.SetActive(false);
        root.AddComponent<TavrentTools::SDKManager>();
        root.SetActive(true);
        this->step();  // the first video loads
    }

    // Watches the video on screen to its end and closes it; the reward has then run on the
    // main thread.
    void Watch() {
        ASSERT_EQ(network->Screen().fullScreen, engine::AdScreen::FullScreen::Rewarded);
        while (!network->Screen().rewardEarned) step();
        network->CloseAd();
        step();  // the network reports
        step();  // the queued reward runs
    }
    // Closes the video on screen before its end.
    void CloseEarly() {
        ASSERT_EQ(network->Screen().fullScreen, engine::AdScreen::FullScreen::Rewarded);
        network->CloseAd();
        step();
        step();
    }

    engine::SimulatedAdNetwork* network = nullptr;

private:
    StepFunction step;
};
