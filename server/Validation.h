#pragma once
// Checks for every value a request carries. Anything these accept can be written into a reply
// as it stands: no text value contains "[", "]", "@", braces or quotes.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// A request's fields: query and form values by name.
using Fields = std::multimap<std::string, std::string>;
// The value of a field given exactly once; nullptr when it is missing or repeated.
const std::string* SingleField(const Fields& fields, const std::string& name);
// A field given once that parses as a user id / an integer in [low, high].
std::optional<int64_t> UserIdField(const Fields& fields, const std::string& name);
std::optional<int64_t> IntegerField(const Fields& fields, const std::string& name, int64_t low, int64_t high);

inline constexpr int64_t MaxPoint = 1'000'000'000;
inline constexpr int64_t MaxLimit = 100;
inline constexpr int64_t MaxCount = 1'000'000'000;  // skip and the profile's counters

// A user id: positive decimal without leading zeros.
std::optional<int64_t> ParseUserId(std::string_view text);
// A decimal integer in [low, high], digits only, no leading zeros.
std::optional<int64_t> ParseInteger(std::string_view text, int64_t low, int64_t high);
inline constexpr std::size_t MaxUserNameCharacters = 32;
inline constexpr std::size_t MaxUserNameBytes = 128;
// A name to show: 1 to 32 printable characters of any script (UTF-8, at most 128 bytes),
// spaces inside but not at either end; no controls, invisible formatting, unassigned code
// points, nor "@", "[", "]", "{" and "}".
bool IsUserName(std::string_view text);
// Letters, digits, "_", "-" and ".", 1 to 64 of them (song ids, device ids, open ids).
bool IsIdentifier(std::string_view text);
// Letters, digits and "_", 3 to 32 of them.
bool IsAccountName(std::string_view text);
// 6 to 64 printable characters other than "/" and blanks.
bool IsPassword(std::string_view text);
// Empty, or an http(s) address of at most 256 characters from a plain set.
bool IsAvatar(std::string_view text);
// Free profile text: at most 1024 letters, digits, blanks and ",;:._-".
bool IsProfileText(std::string_view text);

}  // namespace server
