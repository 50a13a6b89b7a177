#pragma once
// A shared pointer that the main thread and the ad network's thread read and replace whole.
// The lock is held only to copy or swap the pointer; what it pointed to is released after.

#include <memory>
#include <mutex>
#include <utility>

namespace TavrentTools {

template <class T>
class SharedSlot {
public:
    std::shared_ptr<T> Load() const {
        std::lock_guard lock(mutex);
        return value;
    }
    // Puts next in and hands back what was there.
    std::shared_ptr<T> Exchange(std::shared_ptr<T> next) {
        std::lock_guard lock(mutex);
        std::swap(value, next);
        return next;
    }
    void Store(std::shared_ptr<T> next) { Exchange(std::move(next)); }

private:
    mutable std::mutex mutex;
    std::shared_ptr<T> value;
};

}  // namespace TavrentTools
