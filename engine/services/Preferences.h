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
    // Changes between BeginGroup and its EndGroup become durable together at EndGroup, or none
    // does (a kill, a full disk); reads see them at once. Groups nest; the outermost commits.
    virtual void BeginGroup() {}
    virtual void EndGroup() {}
};

// Groups the changes made while it lives (see Preferences::BeginGroup); no store, no group.
class PreferenceGroup {
public:
    explicit PreferenceGroup(Preferences* store) : store(store) {
        if (store) store->BeginGroup();
    }
    ~PreferenceGroup() {
        if (store) store->EndGroup();
    }
    PreferenceGroup(const PreferenceGroup&) = delete;
    PreferenceGroup& operator=(const PreferenceGroup&) = delete;

private:
    Preferences* store;
};

}  // namespace engine
