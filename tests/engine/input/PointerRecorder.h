#pragma once
// A component that writes every pointer event it gets as "Kind name #pointer" into a
// shared log, and keeps the events themselves.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/PointerEvent.h"

namespace engine::test {

class PointerRecorder : public Component {
public:
    explicit PointerRecorder(std::vector<std::string>& log) : log(log) {}
    void OnPointerDown(const PointerEvent& e) override { Add("Down", e); }
    void OnPointerUp(const PointerEvent& e) override { Add("Up", e); }
    void OnPointerExit(const PointerEvent& e) override { Add("Exit", e); }
    void OnPointerClick(const PointerEvent& e) override { Add("Click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Add("BeginDrag", e); }
    void OnDrag(const PointerEvent& e) override { Add("Drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Add("EndDrag", e); }
    std::vector<PointerEvent> events;

private:
    void Add(const char* kind, const PointerEvent& e) {
        events.push_back(e);
        log.push_back(std::string(kind) + " " + gameObject().Name() + " #" + std::to_string(e.pointerId));
    }
    std::vector<std::string>& log;
};

}  // namespace engine::test
