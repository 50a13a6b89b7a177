#include "engine/audio/OutputDelay.h"

#include <emscripten.h>

namespace engine {
namespace {

// The AudioContext SDL plays through: its own processing and the output's latency, where the
// browser reports them (both 0 until the context runs).
// clang-format off
EM_JS(double, AudioContextLatency, (), {
    const context = Module['SDL2'] && Module['SDL2'].audioContext;
    if (!context) return 0;
    return (context.baseLatency || 0) + (context.outputLatency || 0);
});
// clang-format on

}  // namespace

double ReportedOutputDelay() {
    return AudioContextLatency();
}

}  // namespace engine
