#pragma once
// std::from_chars for floating point, with its exact rules (no leading blank or '+', no hex
// prefix; "inf" and "nan" read), also where the C++ library lacks it (the browser build's).

#include <charconv>
#include <type_traits>

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

// The same through strtod, used where the library has no floating from_chars; built
// everywhere so that its answers are tested against the library's own.
std::from_chars_result StrtodFromChars(const char* first, const char* last, float& value);
std::from_chars_result StrtodFromChars(const char* first, const char* last, double& value);

// from_chars for any number: whole numbers by the library, floating point as above.
template <typename Number>
std::from_chars_result NumberFromChars(const char* first, const char* last, Number& value) {
    if constexpr (std::is_floating_point_v<Number>)
        return FloatFromChars(first, last, value);
    else
        return std::from_chars(first, last, value);
}
