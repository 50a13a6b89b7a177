#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "LogCapture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioDevice.h"

namespace engine {
namespace {

// Runs with SDL's dummy audio driver (set for every test); no sound card is needed.
TEST(SdlAudioDevice, OpensAndClosesOnTheDummyDriver) {
    Mixer mixer;
    for (int i = 0; i < 2; ++i) {
        auto device = SdlAudioDevice::Open(mixer);
        ASSERT_NE(device, nullptr);
        device->Advance(0.016);
    }
    EXPECT_LE(SdlAudioDevice::BufferFrames, 512);
}

// Points SDL at a driver that does not exist for one test.
class MissingDriver : public testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        saved = driver != nullptr ? driver : "";
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    }
    void TearDown() override {
        if (saved.empty()) {
            unsetenv("SDL_AUDIODRIVER");
        } else {
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        }
    }
    std::string saved;
};

TEST_F(MissingDriver, OpenFailsWithALogLine) {
    LogCapture log;
    Mixer mixer;
    EXPECT_EQ(SdlAudioDevice::Open(mixer), nullptr);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(MissingDriver, AudioFallsBackToTheFrameClock) {
    LogCapture log;
    Audio audio(Audio::Output::Hardware);
    for (int i = 0; i < 60; ++i) audio.BeginFrame(1.0 / 60);
    EXPECT_NEAR(audio.ClockTime(), 1.0, 1e-6);
}

}  // namespace
}  // namespace engine
