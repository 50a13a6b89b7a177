/*
 * Checks text from requests against fixed rules. Each check accepts or refuses a text as a whole;
 * nothing is trimmed or repaired. The field readers go through SingleField first and then the
 * integer parser, so an absent, repeated or malformed field gives the same empty answer. User
 * names are checked by Unicode character, the other texts byte by byte against ASCII sets.
 */
#include "server/Validation.h"

#include <utf8proc.h>

#include <algorithm>
#include <iterator>

namespace server {

namespace {

// Plain ranges do not depend on the locale and take negative char values, which std::isalpha does
// not.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAlnum(char c) {
    return IsLetter(c) || IsDigit(c);
}

bool AllOf(std::string_view text, size_t low, size_t high, bool (*allowed)(char)) {
    return text.size() >= low && text.size() <= high && std::all_of(text.begin(), text.end(), allowed);
}

bool IsShownCharacter(utf8proc_int32_t c) {
    // The game's ranking reader splits rows at "@" and drops brackets, so a name carrying
    // them would break every row after it.
    if (c == '@' || c == '[' || c == ']' || c == '{' || c == '}') return false;
    // Refuses characters that show nothing or have no agreed look. Spaces pass here; IsUserName
    // limits where they may stand.
    switch (utf8proc_category(c)) {
        case UTF8PROC_CATEGORY_CC:  // controls
        case UTF8PROC_CATEGORY_CF:  // invisible formatting, direction overrides among them
        case UTF8PROC_CATEGORY_CS:
        case UTF8PROC_CATEGORY_CO:
        case UTF8PROC_CATEGORY_CN:  // not assigned
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP:
            return false;
        default:
            return true;
    }
}

}  // namespace

// A name given twice counts as missing, so that no caller has to choose between two values. The
// pointer leads into fields and is good only while that entry exists.
const std::string* SingleField(const Fields& fields, const std::string& name) {
    const auto [first, last] = fields.equal_range(name);
    if (first == last || std::next(first) != last) return nullptr;
    return &first->second;
}

std::optional<int64_t> ParseInteger(std::string_view text, int64_t low, int64_t high) {
    // Eighteen digits stay below the int64_t maximum of about 9.2 * 10^18, so the loop below
    // cannot overflow. Signs and blanks are not digits, so no negative number is accepted.
    if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), IsDigit))
        return std::nullopt;
    // Each number has one spelling: "0" passes, "007" does not.
    if (text.size() > 1 && text[0] == '0') return std::nullopt;
    int64_t value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<int64_t> ParseUserId(std::string_view text) {
    // The upper bound is the largest number of 18 digits, so in effect only 0 is ruled out here.
    return ParseInteger(text, 1, 999'999'999'999'999'999);
}

std::optional<int64_t> UserIdField(const Fields& fields, const std::string& name) {
    const std::string* text = SingleField(fields, name);
    if (text == nullptr) return std::nullopt;
    return ParseUserId(*text);
}

std::optional<int64_t> IntegerField(const Fields& fields, const std::string& name, int64_t low,
                                    int64_t high) {
    const std::string* text = SingleField(fields, name);
    if (text == nullptr) return std::nullopt;
    return ParseInteger(*text, low, high);
}

bool IsUserName(std::string_view text) {
    // The byte limit comes first and bounds the work of the loop.
    if (text.empty() || text.size() > MaxUserNameBytes) return false;
    const auto* at = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    std::size_t characters = 0;
    bool space = false;
    while (left > 0) {
        utf8proc_int32_t c = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(at, left, &c);
        // The length is tested before c is used, since malformed UTF-8 gives a negative length and
        // no character.
        if (length <= 0 || !IsShownCharacter(c) || ++characters > MaxUserNameCharacters) return false;
        space = utf8proc_category(c) == UTF8PROC_CATEGORY_ZS;
        // A blank name, or one that only looks like another, starts with a space.
        if (space && characters == 1) return false;
        at += length;
        left -= length;
    }
    // space still describes the last character: "Ann Lee" passes, "Ann " does not.
    return !space;
}

bool IsIdentifier(std::string_view text) {
    return AllOf(text, 1, 64, [](char c) { return IsAlnum(c) || c == '_' || c == '-' || c == '.'; });
}

bool IsAccountName(std::string_view text) {
    return AllOf(text, 3, 32, [](char c) { return IsAlnum(c) || c == '_'; });
}

bool IsPassword(std::string_view text) {
    // Allows "!" to "~" without the slash. Bytes of non-ASCII text fail whether char is signed
    // (below the range) or unsigned (above it).
    return AllOf(text, 6, 64, [](char c) { return c > ' ' && c < 127 && c != '/'; });
}

bool IsAvatar(std::string_view text) {
    // Empty is accepted here, before the scheme test would refuse it.
    if (text.empty()) return true;
    if (!text.starts_with("http://") && !text.starts_with("https://")) return false;
    return AllOf(text, 1, 256, [](char c) {
        return IsAlnum(c) || std::string_view(":/._~%?=&+-").find(c) != std::string_view::npos;
    });
}

bool IsProfileText(std::string_view text) {
    // Empty text passes; quotes, brackets, "=" and non-ASCII bytes do not.
    return AllOf(text, 0, 1024, [](char c) {
        return IsAlnum(c) || std::string_view(" ,;:._-").find(c) != std::string_view::npos;
    });
}

}  // namespace server
