/*
 * Declares a preferences store that lives and dies with its object, so every instance starts
 * empty.
 */
#pragma once
// Preferences kept in memory only: the test fake.

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/services/Preferences.h"

namespace engine {

class MemoryPreferences : public Preferences {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

private:
    // The transparent std::less<> lets find and contains take a string_view without building a
    // string. The variant means one key cannot hold an int and a string at once.
    std::map<std::string, std::variant<int, std::string>, std::less<>> entries;
};

}  // namespace engine
