/*
 * Streams a file through OpenSSL's digest in blocks, so memory use does not grow with the file's
 * size. Failures to open or read the file, or to set up the digest, are logged and give an empty
 * string.
 */
#include "engine/services/FileSha1.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

std::string FileSha1(const std::filesystem::path& file) {
    std::error_code ec;
    std::ifstream in;
    // Checking the type first keeps out directories, which a stream may open without being able to
    // read.
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        LogError("Cannot read " + file.string() + " for its SHA-1 digest.");
        return {};
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha1(), nullptr) != 1) {
        LogError("SHA-1 digest is not available.");
        return {};
    }
    char buffer[65536];
    // The last, short read sets the fail state yet still delivers bytes, hence gcount: 70000 bytes
    // arrive as 65536 and then 4464.
    while (in) {
        in.read(buffer, sizeof buffer);
        if (in.gcount() > 0) EVP_DigestUpdate(context.get(), buffer, static_cast<size_t>(in.gcount()));
    }
    // bad() marks a real read error; reaching the end sets only eof and fail.
    if (in.bad()) {
        LogError("Reading " + file.string() + " failed while taking its SHA-1 digest.");
        return {};
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), digest, &length);
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += Hex[digest[i] >> 4];
        text += Hex[digest[i] & 15];
    }
    return text;
}

}  // namespace engine
