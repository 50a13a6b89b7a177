/*
 * Both parse functions share one template, which watches the nesting through the parser's callback
 * while the text is read, and both log functions share another, which dumps a value compactly and
 * hands the text to CutText.
 */
#include "common/BoundedJson.h"

#include <nlohmann/json.hpp>

namespace {

template <class Json>
Json ParseBounded(std::string_view text, std::string* fault) {
    bool tooDeep = false;
    // The parser itself keeps its own stack; a discarded container costs no recursion.
    auto limit = [&tooDeep](int depth, nlohmann::json::parse_event_t event, Json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        // The outermost container opens at depth 0, so twenty nested ones reach depth 19 and pass;
        // the twenty-first opens at 20 and trips the flag.
        if (opens && depth >= BoundedJson::MaxDepth) tooDeep = true;
        return !tooDeep;
    };
    Json document = Json::parse(text, limit, false);
    // Tested before is_discarded, because a document whose containers the callback rejected can
    // come back as null, which a caller could take for valid JSON.
    if (tooDeep) {
        if (fault) *fault = "nested deeper than " + std::to_string(BoundedJson::MaxDepth) + " levels";
        return Json(nlohmann::json::value_t::discarded);
    }
    if (document.is_discarded() && fault) *fault = "not JSON";
    return document;
}

template <class Json>
std::string DumpShortened(const Json& value) {
    // The replace handler substitutes invalid UTF-8, where the default one would throw.
    return BoundedJson::CutText(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace

nlohmann::json BoundedJson::Parse(std::string_view text, std::string* fault) {
    return ParseBounded<nlohmann::json>(text, fault);
}

nlohmann::ordered_json BoundedJson::ParseOrdered(std::string_view text, std::string* fault) {
    return ParseBounded<nlohmann::ordered_json>(text, fault);
}

std::string BoundedJson::Shortened(const nlohmann::json& value) {
    return DumpShortened(value);
}

std::string BoundedJson::Shortened(const nlohmann::ordered_json& value) {
    return DumpShortened(value);
}

std::string BoundedJson::CutText(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // With limit 4, "abc€" has a continuation byte at index 4, so the cut backs off to 3 and gives
    // "abc...".
    std::size_t cut = limit;
    // Back off over continuation bytes so the line stays valid UTF-8.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}
