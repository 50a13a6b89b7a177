#pragma once
// What asks a songs scan to stop: the token of the thread running it. The browser has no
// threads to run a scan on (nor std::stop_token in its C++ library), so there nothing asks.

#ifdef __EMSCRIPTEN__
struct ScanStop {
    bool stop_requested() const { return false; }
};
#else
#include <stop_token>
using ScanStop = std::stop_token;
#endif
