#pragma once
// Analytics events, fire and forget.

#include <string_view>

namespace engine {

class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void Start(std::string_view appKey, std::string_view channel) = 0;
    virtual void SetLogEnabled(bool enabled) = 0;
    virtual void BeginPage(std::string_view page) = 0;
    // An event with an optional value.
    virtual void Event(std::string_view name, std::string_view value = {}) = 0;
};

}  // namespace engine
