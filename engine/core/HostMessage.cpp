/*
 * Delivers a host message in two passes: it first gathers weak handles to the receiving components
 * of the named object, then calls those still alive. The result tells whether there were receivers
 * at the start, not whether each was reached.
 */
#include "engine/core/HostMessage.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Weak.h"

namespace engine {

bool SendMessage(Engine& engine, std::string_view objectName, std::string_view method,
                 std::string_view message) {
    GameObject* object = engine.Find(objectName);
    std::vector<Weak<Component>> receivers;
    // The cast picks components that also implement MessageReceiver; whether a component is
    // enabled is not checked.
    if (object)
        for (std::size_t i = 0; i < object->ComponentCount(); ++i)
            if (dynamic_cast<MessageReceiver*>(&object->ComponentAt(i)))
                receivers.emplace_back(object->ComponentAt(i));
    if (receivers.empty()) {
        LogWarning("message " + std::string(method) + " for " + std::string(objectName) +
                   ": nobody takes it");
        return false;
    }
    // A receiver may destroy its neighbours.
    for (const Weak<Component>& receiver : receivers)
        if (Component* alive = receiver.Get())
            dynamic_cast<MessageReceiver*>(alive)->OnMessage(method, message);
    return true;
}

}  // namespace engine
