/*
 * Decides which bytes of a file a Range header selects, falling back to the whole file for
 * whatever it cannot read as one range.
 */
#include "server/ByteRange.h"

#include <optional>

namespace server {

namespace {

std::optional<uint64_t> Number(std::string_view text) {
    // Eighteen digits stay below 10^18, so the sum cannot overflow 64 bits.
    if (text.empty() || text.size() > 18) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
}

}  // namespace

RangeChoice ChooseRange(std::string_view header, uint64_t size) {
    constexpr std::string_view unit = "bytes=";
    const RangeChoice whole;
    if (!header.starts_with(unit)) return whole;
    const std::string_view spec = header.substr(unit.size());
    const size_t dash = spec.find('-');
    if (spec.find(',') != std::string_view::npos || dash == std::string_view::npos) return whole;
    const std::string_view from = spec.substr(0, dash);
    const std::string_view to = spec.substr(dash + 1);
    RangeChoice part{RangeChoice::Kind::Part, 0, 0};
    if (from.empty()) {
        // "-N": the last N bytes.
        const auto count = Number(to);
        if (!count) return whole;
        if (*count == 0 || size == 0) return {RangeChoice::Kind::Unsatisfiable, 0, 0};
        // With size 2000, "-500" gives 1500 to 1999; "-5000" asks for more than there is and
        // starts at 0.
        part.first = *count >= size ? 0 : size - *count;
        part.last = size - 1;
        return part;
    }
    const auto first = Number(from);
    // An open end such as "500-" becomes the largest value and is cut to size - 1 below.
    const auto last = to.empty() ? std::optional<uint64_t>(UINT64_MAX) : Number(to);
    if (!first || !last || *last < *first) return whole;
    // An empty file always ends here, so size - 1 cannot wrap round further down.
    if (*first >= size) return {RangeChoice::Kind::Unsatisfiable, 0, 0};
    part.first = *first;
    part.last = *last >= size ? size - 1 : *last;
    return part;
}

}  // namespace server
