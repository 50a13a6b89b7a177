#pragma once
// A list of callbacks raised with a value: how a rule object tells the views bound to it
// that something changed, without knowing them.

#include <functional>
#include <utility>
#include <vector>

namespace play {

template <class... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    // Binds a callback; the returned id disconnects it.
    int Connect(Slot slot) {
        slots.emplace_back(++lastId, std::move(slot));
        return lastId;
    }
    void Disconnect(int id) {
        std::erase_if(slots, [id](const auto& entry) { return entry.first == id; });
    }
    // Calls every callback bound when the call starts, in the order they were bound.
    void Emit(Args... args) const {
        const auto bound = slots;
        for (const auto& [id, slot] : bound) slot(args...);
    }

private:
    std::vector<std::pair<int, Slot>> slots;
    int lastId = 0;
};

}  // namespace play
