#pragma once
// Base of everything a Weak handle can point at: objects and components. The token
// expires when the target is gone.

#include <memory>

namespace engine {

class Trackable {
public:
    Trackable() : token(std::make_shared<char>()) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    std::weak_ptr<const void> Token() const { return token; }

private:
    std::shared_ptr<char> token;
};

}  // namespace engine
