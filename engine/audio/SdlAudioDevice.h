#pragma once
// The sound card through SDL2: 48 kHz stereo float in small buffers, pulled from the mixer
// on SDL's audio thread, which also times its callbacks for the heard position; what the
// platform reports of the output's own delay is taken off too.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/HeardClock.h"

namespace engine {

class Mixer;

class SdlAudioDevice : public AudioDevice {
public:
#ifdef __EMSCRIPTEN__
    // Web Audio asks on the page's main thread, between frames: a buffer outlasts a frame.
    static constexpr int BufferFrames = 2048;
#else
    static constexpr int BufferFrames = 256;  // frames per callback asked for: about 5.3 ms
#endif
    static constexpr int HeldPeriods = 2;  // buffers the driver keeps: the one playing and the next

    // Opens the default output and starts it; null (logged) when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // The device keeps its own time.
    void Advance(double) override {}
    HeardPosition Heard() const override;

private:
    explicit SdlAudioDevice(Mixer& mixer);
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    // Seconds of the steady clock both threads read.
    static double WallSeconds();

    Mixer& mixer;
    mutable std::mutex clockMutex;  // guards heard against the audio thread
    std::optional<HeardClock> heard;
    bool audioStarted = false;  // this device holds a reference on SDL's audio subsystem
    std::uint32_t deviceId = 0;
};

}  // namespace engine
