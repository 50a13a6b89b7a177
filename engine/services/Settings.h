#pragma once
// The settings: server addresses, ad and analytics ids, store ids and hosts. Read from the
// settings file shipped with the assets, then a file named on the command line, then
// FOURBEAT_<UPPER_SNAKE_KEY> environment variables; each later source wins.

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    static constexpr std::size_t MaxFileBytes = 1u << 20;  // a settings file longer is not read

    // Shipped file, optional override file (empty: none), then the process environment.
    static Settings Load(const std::filesystem::path& shippedFile,
                         const std::filesystem::path& overrideFile = {});

    // Merges a flat JSON object of text, number and true/false values. A file that cannot be
    // read or parsed is logged and changes nothing; false then.
    bool MergeFile(const std::filesystem::path& file);
    // Takes FOURBEAT_* entries of an environment block ("NAME=value", null-terminated).
    void MergeEnvironment(const char* const* environment);

    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // A value that is not a whole number (or not true/false) is logged and gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;

    // "DevelopmentMode" -> "FOURBEAT_DEVELOPMENT_MODE".
    static std::string EnvironmentName(std::string_view key);

private:
    const std::string* Find(std::string_view key) const;

    std::map<std::string, std::string, std::less<>> values;       // by key, as text
    std::map<std::string, std::string, std::less<>> environment;  // by variable name
};

}  // namespace engine
