// Pictures (PNG and JPEG), as shipped covers and downloaded ones are read.

#include "FuzzInput.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)engine::Texture::LoadFromMemory({data, size});
    return 0;
}
