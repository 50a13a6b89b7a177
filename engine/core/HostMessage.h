#pragma once
// Messages the native host sends to a scene object by name (as a native video player tells
// the game it is ready). A component that takes them implements MessageReceiver.

#include <string_view>

namespace engine {

class Engine;

class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // `method` names what the host asks for; `message` is its text.
    virtual void OnMessage(std::string_view method, std::string_view message) = 0;
};

// Hands the message to every MessageReceiver on the active object named objectName; false
// (logged as a warning) when there is none.
bool SendMessage(Engine& engine, std::string_view objectName, std::string_view method,
                 std::string_view message);

}  // namespace engine
