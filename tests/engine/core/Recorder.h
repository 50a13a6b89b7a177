#pragma once
// A component that writes every lifecycle call it receives into a shared list.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::test {

using Calls = std::vector<std::string>;

class Recorder : public Component {
public:
    explicit Recorder(Calls& calls) : calls(calls) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* call) { calls.push_back(gameObject().Name() + "." + call); }

    Calls& calls;
};

}  // namespace engine::test
