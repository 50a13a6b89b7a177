// Animated GIFs, as the promotion cells read the ones they download.

#include "FuzzInput.h"
#include "engine/render/GifDecoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)engine::GifDecoder::Decode({data, size});
    return 0;
}
