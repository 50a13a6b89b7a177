/*
 * Keeps one map from key to a value that is either an int or a string, and each typed getter
 * checks which of the two is held before reading it. Setters replace the whole entry, so a key can
 * change type, and nothing is written outside the object.
 */
#pragma once
// An in-memory preferences store for tests; keeps every entry it is given.

#include <map>
#include <string>
#include <variant>

#include "engine/services/Preferences.h"

class FakePreferences : public engine::Preferences {
public:
    using Entry = std::variant<int, std::string>;

    int GetInt(std::string_view key, int defaultValue = 0) const override {
        auto it = entries.find(std::string(key));
        // A key holding the other type counts as absent: after SetString("a", "5"), GetInt("a", 3)
        // returns 3, although HasKey("a") is true. The check also keeps std::get from throwing.
        if (it == entries.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
        return std::get<int>(it->second);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        auto it = entries.find(std::string(key));
        if (it == entries.end() || !std::holds_alternative<std::string>(it->second)) {
            return std::string(defaultValue);
        }
        return std::get<std::string>(it->second);
    }
    void SetInt(std::string_view key, int value) override { entries[std::string(key)] = value; }
    void SetString(std::string_view key, std::string_view value) override {
        entries[std::string(key)] = std::string(value);
    }
    bool HasKey(std::string_view key) const override { return entries.count(std::string(key)) > 0; }
    void DeleteKey(std::string_view key) override { entries.erase(std::string(key)); }

    std::map<std::string, Entry> entries;
};
