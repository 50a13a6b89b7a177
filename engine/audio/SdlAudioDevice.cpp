/*
 * Opens the default SDL output and lets its callback pull blocks from the mixer. Open starts the
 * audio subsystem, opens the device, builds the HeardClock from the format obtained and only then
 * lets playback begin. After each block the callback gives that clock the time and the mixer's
 * frame count, and Heard reads the clock under the same clockMutex. The mixer is held by
 * reference, so it must outlive the device.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <span>
#include <string>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/OutputDelay.h"
#include "engine/core/Log.h"

namespace engine {

SdlAudioDevice::SdlAudioDevice(Mixer& mixer) : mixer(mixer) {}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Mixer& mixer) {
    // Owned from the start, so a failed step can simply return: the destructor undoes only what
    // audioStarted and deviceId record.
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer));
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogError(std::string("audio: no audio output: ") + SDL_GetError());
        return nullptr;
    }
    device->audioStarted = true;

    SDL_AudioSpec wanted{};
    wanted.freq = AudioSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioChannels;
    wanted.samples = BufferFrames;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = device.get();
    // No changes allowed: SDL converts for hardware that differs, and the buffer stays small.
    SDL_AudioSpec obtained{};
    device->deviceId = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device->deviceId == 0) {
        LogError(std::string("audio: cannot open the audio output: ") + SDL_GetError());
        return nullptr;
    }
    // What the device holds is its buffers; the platform's own delay is taken off as it goes.
    {
        std::lock_guard lock(device->clockMutex);
        // For 256 frames obtained, the clock counts 512 as held, about 10.7 ms at 48 kHz.
        device->heard.emplace(obtained.samples, obtained.freq, obtained.samples * HeldPeriods);
    }
    Log("audio: output open on " + std::string(SDL_GetCurrentAudioDriver()) + ", " +
        std::to_string(obtained.freq) + " Hz, " + std::to_string(obtained.samples) + " frames per buffer");
    // SDL opens a device paused, so callbacks begin here, with the clock already in place.
    SDL_PauseAudioDevice(device->deviceId, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing waits for a running callback, so the mixer is never used after this.
    if (deviceId != 0) SDL_CloseAudioDevice(deviceId);
    if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlAudioDevice::WallSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

HeardPosition SdlAudioDevice::Heard() const {
    // Asks the clock about an earlier moment, because a frame leaving the buffers is heard that
    // much later.
    const double now = WallSeconds() - ReportedOutputDelay();
    std::lock_guard lock(clockMutex);
    if (!heard) return {};
    return {heard->HeardFrame(now), heard->FramesPerSecond()};
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // Taken before mixing, so the time a block takes to mix does not shift the callback time. The
    // lock comes after Mix, so Heard does not wait for mixing.
    const double now = WallSeconds();
    device->mixer.Mix(
        std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float)));
    std::lock_guard lock(device->clockMutex);
    if (device->heard) device->heard->Callback(now, device->mixer.OutputFrame());
}

}  // namespace engine
