#pragma once
// Puts input events on the frame clock at the moment they happened. SDL stamps an event in
// milliseconds of its tick clock when it reads the event from the window system, which can be
// a whole frame after the key went down; the X server stamps it as it happens, in milliseconds
// of its own clock. That clock is mapped onto the steady clock by a tracked offset: a stamp
// read at a steady moment bounds the offset from above (nothing is read before it happened),
// so the smallest distance seen, let creep up slowly for drift between the clocks, is the
// offset. Pure arithmetic on the moments it is handed; SdlInput feeds it.

#include <cstdint>
#include <optional>

namespace engine {

class EventStamps {
public:
    static constexpr double CreepPerSecond = 100e-6;  // drift allowed between the two clocks
    static constexpr double ResetSeconds = 1;         // a distance this far above the offset starts it afresh

    // The frame's sample: its time on the frame clock (Time::unscaledTime), and the steady
    // clock's seconds and SDL's tick taken together with it.
    void BeginFrame(double frameTime, double steadyNow, std::uint32_t ticksNow);
    // An SDL tick stamp on the frame clock. The difference is signed, so a stamp from before
    // the tick counter wrapped still lies in the past; a stamp after the frame's tick (SDL read
    // the event after the frame sampled its clock) is taken as now.
    double FromTicks(std::uint32_t stamp) const;
    // A steady-clock moment on the frame clock; a moment after the frame's sample is now.
    double FromSteady(double steady) const;

    // A window-system stamp (milliseconds, wrapping at 2^32) read at steady time readAt.
    void ObserveServer(std::uint32_t serverMs, double readAt);
    // The steady moment of a stamp observed last or close to it; none before any was observed.
    std::optional<double> ServerToSteady(std::uint32_t serverMs) const;

private:
    double frameTime = 0;
    double steadyNow = 0;
    std::uint32_t ticksNow = 0;

    bool tracking = false;
    std::uint32_t lastServer = 0;    // the latest observed stamp
    std::int64_t unwrappedLast = 0;  // the same, counted on past the wraps
    double offset = 0;               // steady seconds minus server seconds, at the earliest reads
    double offsetAt = 0;             // steady time the offset was last lowered or crept
};

}  // namespace engine
