#pragma once
// Persistent key-value preferences with int and text entries.

#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    virtual ~Preferences() = default;

    // An absent entry (or one of the other kind) reads as the caller's default.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    // A set is durable when it returns.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
};

}  // namespace engine
