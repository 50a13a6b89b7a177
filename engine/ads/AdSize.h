#pragma once
// A banner's size in density-independent pixels and where it sits on the screen.

namespace engine {

struct AdSize {
    int width = 0;   // dp
    int height = 0;  // dp
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom };

}  // namespace engine
