#include "common/FromChars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// strtod reads more than from_chars does: a leading blank or '+' is refused first, and a hex
// prefix is cut to its "0", where from_chars stops. Both round correctly, so the value read is
// the same; a tiny value that strtod flags but still reads is not out of range to from_chars.
template <typename Float>
std::from_chars_result ParseByStrtod(const char* first, const char* last, Float& value) {
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || std::isspace(static_cast<unsigned char>(*digits)) || *digits == '+')
        return {first, std::errc::invalid_argument};
    if (last - digits > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) last = digits + 1;
    const std::string text(first, last);  // strtod needs the text to end
    char* end = nullptr;
    errno = 0;
    Float read;
    if constexpr (std::is_same_v<Float, float>)
        read = std::strtof(text.c_str(), &end);
    else
        read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (std::isinf(read) || read == 0)) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

template <typename Float>
std::from_chars_result Parse(const char* first, const char* last, Float& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return ParseByStrtod(first, last, value);
#endif
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}

std::from_chars_result StrtodFromChars(const char* first, const char* last, float& value) {
    return ParseByStrtod(first, last, value);
}

std::from_chars_result StrtodFromChars(const char* first, const char* last, double& value) {
    return ParseByStrtod(first, last, value);
}
