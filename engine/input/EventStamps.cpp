#include "engine/input/EventStamps.h"

#include <algorithm>

namespace engine {
namespace {

// A millisecond stamp truncates: the moment lies on average half a step after it. The
// offset is not shifted: its smallest distances come from moments just past a step.
constexpr double HalfStep = 0.0005;

}  // namespace

void EventStamps::BeginFrame(double frame, double steady, std::uint32_t ticks) {
    frameTime = frame;
    steadyNow = steady;
    ticksNow = ticks;
}

double EventStamps::FromTicks(std::uint32_t stamp) const {
    const auto ago = static_cast<std::int32_t>(ticksNow - stamp);
    return frameTime - static_cast<double>(std::max<std::int32_t>(ago, 0)) / 1000;
}

double EventStamps::FromSteady(double steady) const {
    return frameTime - std::max(0.0, steadyNow - steady);
}

void EventStamps::ObserveServer(std::uint32_t serverMs, double readAt) {
    if (tracking)
        unwrappedLast += static_cast<std::int32_t>(serverMs - lastServer);
    else
        unwrappedLast = serverMs;
    lastServer = serverMs;
    const double distance = readAt - static_cast<double>(unwrappedLast) / 1000;
    const double crept = offset + std::max(0.0, readAt - offsetAt) * CreepPerSecond;
    if (!tracking || distance > crept + ResetSeconds || distance < crept) {
        offset = distance;
    } else {
        offset = crept;
    }
    offsetAt = readAt;
    tracking = true;
}

std::optional<double> EventStamps::ServerToSteady(std::uint32_t serverMs) const {
    if (!tracking) return std::nullopt;
    const std::int64_t unwrapped = unwrappedLast + static_cast<std::int32_t>(serverMs - lastServer);
    return static_cast<double>(unwrapped) / 1000 + HalfStep + offset;
}

}  // namespace engine
