#pragma once
// What the platform says the output adds after the device's buffers: seconds from a frame
// leaving the last buffer to its being heard.

namespace engine {

// 0 when the platform reports nothing; may change while the output runs.
double ReportedOutputDelay();

}  // namespace engine
