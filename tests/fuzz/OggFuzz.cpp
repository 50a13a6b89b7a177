// OGG Vorbis sound files, decoded to the output format.

#include "FuzzInput.h"
#include "engine/audio/VorbisDecoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::InputFile input;
    (void)engine::DecodeVorbisFile(input.Write(data, size, "sound.ogg"));
    return 0;
}
