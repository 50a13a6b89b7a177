#include "engine/audio/OutputDelay.h"

namespace engine {

// SDL2 reports no driver delay on the desktop: what the device holds is its buffers.
double ReportedOutputDelay() {
    return 0;
}

}  // namespace engine
