// Zip archives (.osz), as an import opens them and unpacks each file.

#include "FuzzInput.h"
#include "game/play/readers/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto archive = play::ZipArchive::OpenBytes(std::string(fuzz::Text(data, size)), error);
    if (!archive) return 0;
    std::string bytes;
    for (const auto& entry : archive->Entries()) archive->Read(entry, bytes, error);
    return 0;
}
