#pragma once
// A list of listeners called in the order they were added. Listeners are removed by the
// id AddListener returned; adding or removing during Invoke takes effect for the next one.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners.push_back({++lastId, std::move(listener)});
        return lastId;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t ListenerCount() const { return listeners.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners;
        for (const Entry& entry : snapshot) entry.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners;
    int lastId = 0;
};

}  // namespace engine
