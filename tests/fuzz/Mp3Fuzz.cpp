// MP3 sound files, decoded whole and converted to the output format.

#include "FuzzInput.h"
#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::InputFile input;
    const engine::AudioClip clip = engine::AudioClip::Load(input.Write(data, size, "sound.mp3"));
    (void)clip.Samples();
    return 0;
}
