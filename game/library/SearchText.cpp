/*
 * Folds text in a single utf8proc call and copies the result into a string.
 */
#include "game/library/SearchText.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace SearchText {

std::string Fold(std::string_view text) {
    utf8proc_uint8_t* folded = nullptr;
    const auto options = static_cast<utf8proc_option_t>(
        UTF8PROC_COMPOSE | UTF8PROC_COMPAT | UTF8PROC_CASEFOLD | UTF8PROC_STRIPMARK | UTF8PROC_IGNORE);
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                     static_cast<utf8proc_ssize_t>(text.size()), &folded, options);
    // A negative length is an error code, and there is then no buffer to release.
    if (length < 0) return std::string(text);
    // utf8proc_map allocates with malloc, so the buffer is released with free, even if building
    // the string throws.
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(folded, &std::free);
    return std::string(reinterpret_cast<const char*>(folded), static_cast<std::size_t>(length));
}

}  // namespace SearchText
