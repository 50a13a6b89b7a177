/*
 * Keeps settings as text in two maps, one filled from JSON files and one from environment
 * variables, and converts them to int or bool only when they are read. Lookups try the environment
 * map first, so a variable wins over a file value whatever the order of the merges. Between files,
 * the later merge replaces values of the same key and leaves the others.
 */
#include "engine/services/Settings.h"

#include <unistd.h>

#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/OwnFiles.h"

namespace engine {
namespace {

constexpr std::string_view EnvironmentPrefix = "FOURBEAT_";

}  // namespace

Settings Settings::Load(const std::filesystem::path& shippedFile, const std::filesystem::path& overrideFile) {
    Settings settings;
    settings.MergeFile(shippedFile);
    // The results of the merges are not checked: a file that fails leaves the values merged before
    // it, and loading goes on.
    if (!overrideFile.empty()) settings.MergeFile(overrideFile);
    settings.MergeEnvironment(environ);
    return settings;
}

bool Settings::MergeFile(const std::filesystem::path& file) {
    std::string reason;
    const std::optional<std::string> read = ReadRegularFile(file, MaxFileBytes, &reason);
    if (!read) {
        LogError("Settings file " + file.string() + " cannot be read (" + reason +
                 "); its values are not used.");
        return false;
    }
    const std::string& text = *read;
    std::string fault;
    nlohmann::json document = JsonInput::Parse(text, &fault);
    if (document.is_discarded()) {
        LogError("Settings file " + file.string() + " is " + fault + "; its values are not used.");
        return false;
    }
    if (!document.is_object()) {
        LogError("Settings file " + file.string() + " is not a JSON object; its values are not used.");
        return false;
    }
    // Values are gathered aside first, so a file is taken whole or not at all: {"a": 1, "b": []}
    // fails at "b" and "a" is not merged either.
    std::map<std::string, std::string, std::less<>> found;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            found[key] = value.get<std::string>();
        } else if (value.is_boolean() || value.is_number()) {
            // The JSON text of the value is kept, so true becomes "true" and 5 becomes "5", but
            // 5.0 becomes "5.0", which GetInt refuses.
            found[key] = value.dump();
        } else {
            LogError("Settings file " + file.string() + ": \"" + JsonInput::CutText(key) +
                     "\" must be text, a number or true/false; its values are not used.");
            return false;
        }
    }
    for (auto& [key, value] : found) values.insert_or_assign(key, std::move(value));
    return true;
}

void Settings::MergeEnvironment(const char* const* block) {
    for (; block && *block; ++block) {
        std::string_view entry = *block;
        size_t equals = entry.find('=');
        // The first '=' ends the name, so a value may hold more of them: "FOURBEAT_A=x=y" gives
        // "x=y".
        if (!entry.starts_with(EnvironmentPrefix) || equals == std::string_view::npos) continue;
        environment.insert_or_assign(std::string(entry.substr(0, equals)),
                                     std::string(entry.substr(equals + 1)));
    }
}

// An underscore goes before a capital that follows a lowercase letter or a digit, so "AdUnit2Id"
// gives "FOURBEAT_AD_UNIT2_ID", while a run of capitals stays together: "URLHost" gives
// "FOURBEAT_URLHOST". Keys that differ only in case can share one variable.
std::string Settings::EnvironmentName(std::string_view key) {
    std::string name(EnvironmentPrefix);
    for (size_t i = 0; i < key.size(); ++i) {
        // The ctype functions need a value in the unsigned char range; a negative char would be
        // undefined behaviour.
        unsigned char c = static_cast<unsigned char>(key[i]);
        unsigned char previous = i > 0 ? static_cast<unsigned char>(key[i - 1]) : 0;
        if (std::isupper(c) && (std::islower(previous) || std::isdigit(previous))) name += '_';
        name += static_cast<char>(std::toupper(c));
    }
    return name;
}

// The pointer refers into one of the maps, so it holds only while that entry is neither replaced
// nor removed.
const std::string* Settings::Find(std::string_view key) const {
    if (auto it = environment.find(EnvironmentName(key)); it != environment.end()) return &it->second;
    if (auto it = values.find(key); it != values.end()) return &it->second;
    return nullptr;
}

bool Settings::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find(key);
    return value ? *value : std::string(defaultValue);
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
    const std::string* value = Find(key);
    if (!value) return defaultValue;
    int number = 0;
    auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), number);
    // The number must fill the whole text: "12x" stops at the x, while an empty text, " 12", "+12"
    // and a value beyond int fail in from_chars itself.
    if (ec != std::errc() || end != value->data() + value->size()) {
        LogError("Setting \"" + std::string(key) + "\" is not a whole number; using the default.");
        return defaultValue;
    }
    return number;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) const {
    const std::string* value = Find(key);
    if (!value) return defaultValue;
    // The match is exact, so "True" or "yes" is logged and gives the default.
    if (*value == "true" || *value == "1") return true;
    if (*value == "false" || *value == "0") return false;
    LogError("Setting \"" + std::string(key) + "\" is not true or false; using the default.");
    return defaultValue;
}

}  // namespace engine
