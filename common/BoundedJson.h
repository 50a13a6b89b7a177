#pragma once
// JSON text from outside the program read with a nesting limit: a value nested without
// bound would overflow the stack of whatever walks it later (dump, compare, copy), so such
// a document is refused as a whole. Both programs and the play core read through it.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

class BoundedJson {
public:
    BoundedJson() = delete;

    // Arrays and objects inside one another; deeper documents are refused.
    static constexpr int MaxDepth = 20;
    // Longest piece of outside text written into one log line.
    static constexpr std::size_t LogLimit = 200;

    // The document, or a discarded value with fault set when the text is not JSON or
    // nests deeper than MaxDepth.
    static nlohmann::json Parse(std::string_view text, std::string* fault = nullptr);
    // The same, keeping object members in document order.
    static nlohmann::ordered_json ParseOrdered(std::string_view text, std::string* fault = nullptr);

    // A value's JSON text for a log line, cut to LogLimit bytes ("..." marks the cut).
    static std::string Shortened(const nlohmann::json& value);
    static std::string Shortened(const nlohmann::ordered_json& value);
    // Any outside text for a log line, cut to limit bytes at a whole UTF-8 character.
    static std::string CutText(std::string_view text, std::size_t limit = LogLimit);
};
