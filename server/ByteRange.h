#pragma once
// The Range header of a static file request: one range at most is honoured; several, or
// anything malformed, get the whole file, so no answer is ever larger than the file.

#include <cstdint>
#include <string_view>

namespace server {

struct RangeChoice {
    enum class Kind { Whole, Part, Unsatisfiable };
    Kind kind = Kind::Whole;
    uint64_t first = 0;  // Part: the first byte and the last one, inclusive
    uint64_t last = 0;
};

// header is the Range header's value ("" when there is none); size the file's length.
RangeChoice ChooseRange(std::string_view header, uint64_t size);

}  // namespace server
