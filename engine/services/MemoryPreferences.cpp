/*
 * Implements the preferences over a single map in which each key holds either an int or a string.
 * Getters fall back to the caller's default when the key is missing or holds the other type, and
 * nothing outlives the object.
 */
#include "engine/services/MemoryPreferences.h"

namespace engine {

int MemoryPreferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    // get_if gives null for a stored string, so a type mismatch reads as the default instead of
    // throwing.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = entries.find(key);
    if (it == entries.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void MemoryPreferences::SetInt(std::string_view key, int value) {
    // Replaces an earlier value of either type, so SetInt after SetString leaves only the int.
    entries.insert_or_assign(std::string(key), value);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    entries.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryPreferences::HasKey(std::string_view key) const {
    return entries.contains(key);
}

void MemoryPreferences::DeleteKey(std::string_view key) {
    auto it = entries.find(key);
    if (it != entries.end()) entries.erase(it);
}

}  // namespace engine
