#include "game/gameplay/LaneKeys.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputRouter.h"
#include "game/gameplay/NoteManager.h"

namespace {

constexpr std::array<std::string_view, NoteManager::LaneCount> HoldKeys{"D", "F", "J", "K"};
constexpr std::array<std::string_view, NoteManager::LaneCount> FlickKeys{"E", "R", "U", "I"};

// Each lane's key pointer ids: held 101 to 104, flicked 201 to 204.
constexpr int HoldPointer = engine::InputRouter::FirstKeyPointer;
constexpr int FlickPointer = engine::InputRouter::FirstKeyPointer + 100;

bool IsLane(int lane) {
    return lane >= 1 && lane <= NoteManager::LaneCount;
}

}  // namespace

std::string_view LaneKeys::HoldKey(int lane) {
    return IsLane(lane) ? HoldKeys[lane - 1] : std::string_view{};
}

std::string_view LaneKeys::FlickKey(int lane) {
    return IsLane(lane) ? FlickKeys[lane - 1] : std::string_view{};
}

void LaneKeys::Bind(int lane, engine::GameObject& key) {
    if (!IsLane(lane)) {
        engine::LogError("BindLaneKey: lane " + std::to_string(lane) + " is not 1 to 4");
        return;
    }
    using Motion = engine::InputRouter::KeyMotion;
    router.BindKey(std::string(HoldKey(lane)), key, Motion::Hold, HoldPointer + lane);
    router.BindKey(std::string(FlickKey(lane)), key, Motion::Flick, FlickPointer + lane);
}

void LaneKeys::BindTaps(engine::GameObject& target) {
    using Motion = engine::InputRouter::KeyMotion;
    for (int lane = 1; lane <= NoteManager::LaneCount; ++lane) {
        router.BindKey(std::string(HoldKey(lane)), target, Motion::Hold, HoldPointer + lane);
        router.BindKey(std::string(FlickKey(lane)), target, Motion::Hold, FlickPointer + lane);
    }
}

void LaneKeys::Press(int lane, When time) {
    if (IsLane(lane)) router.KeyDown(HoldKey(lane), time);
}

void LaneKeys::Release(int lane, When time) {
    if (IsLane(lane)) router.KeyUp(HoldKey(lane), time);
}

void LaneKeys::Flick(int lane, When time) {
    if (IsLane(lane)) router.KeyDown(FlickKey(lane), time);
}

void LaneKeys::ReleaseFlick(int lane, When time) {
    if (IsLane(lane)) router.KeyUp(FlickKey(lane), time);
}
