#pragma once
// The one format the engine's audio runs in: every clip is converted to it when loaded.

namespace engine {

constexpr int AudioSampleRate = 48000;  // frames per second of the output and of every clip
constexpr int AudioChannels = 2;        // interleaved left, right

}  // namespace engine
