/*
 * Writes key/value pairs as a null-ended block of environment lines and merges that block into a
 * fresh Settings, so the values pass through the same parsing.
 */
#pragma once
// Settings from "Key=value" entries, as the environment would give them.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Settings.h"

inline engine::Settings SettingsOf(std::initializer_list<std::pair<const char*, const char*>> entries) {
    std::vector<std::string> lines;
    for (const auto& [key, value] : entries)
        lines.push_back(engine::Settings::EnvironmentName(key) + "=" + value);
    // Pointers are taken once lines has stopped growing; a reallocation would leave them dangling.
    std::vector<const char*> block;
    for (const std::string& line : lines) block.push_back(line.c_str());
    block.push_back(nullptr);
    engine::Settings settings;
    settings.MergeEnvironment(block.data());
    return settings;
}
