/*
 * Turns a setting's text into a fill mode by trying the two fixed words first, then the two forms
 * that carry a number.
 */
#include "engine/ads/AdFill.h"

#include <cmath>

#include "common/FromChars.h"

namespace engine {
namespace {

// The number after "name:", when the text starts so and the rest is a number.
template <class T>
std::optional<T> NumberAfter(std::string_view text, std::string_view name) {
    // The size test comes before the index, so a bare "delay" is refused without reading past its
    // end.
    if (!text.starts_with(name) || text.size() <= name.size() || text[name.size()] != ':')
        return std::nullopt;
    const std::string_view digits = text.substr(name.size() + 1);
    T value{};
    const auto [end, error] = NumberFromChars(digits.data(), digits.data() + digits.size(), value);
    // Nothing is trimmed: "fail: 3" and "fail:3x" both give none.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<AdFill> AdFill::Parse(std::string_view text) {
    if (text == "always") return AdFill{};
    if (text == "never") return AdFill{.mode = Mode::Never};
    // "delay:inf" and "delay:nan" do parse as doubles, hence the finite test; zero is allowed.
    if (auto seconds = NumberAfter<double>(text, "delay");
        seconds && std::isfinite(*seconds) && *seconds >= 0)
        return AdFill{.mode = Mode::Delay, .seconds = *seconds};
    if (auto count = NumberAfter<int>(text, "fail"); count && *count >= 0)
        return AdFill{.mode = Mode::Fail, .count = *count};
    return std::nullopt;
}

}  // namespace engine
