#pragma once
// The sound card through SDL2: 48 kHz stereo float in small buffers, pulled from the mixer
// on SDL's audio thread.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class Mixer;

class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int BufferFrames = 512;  // frames per callback: about 10.7 ms

    // Opens the default output and starts it; null (logged) when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // The device keeps its own time.
    void Advance(double) override {}

private:
    explicit SdlAudioDevice(Mixer& mixer);
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    Mixer& mixer;
    bool audioStarted = false;  // this device holds a reference on SDL's audio subsystem
    std::uint32_t deviceId = 0;
};

}  // namespace engine
