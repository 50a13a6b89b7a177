#pragma once
// The device's unique id: a random version-4 UUID made on first use and kept in the
// preferences, the same on every later run.

#include <string>
#include <string_view>

namespace engine {

class Preferences;

// The id kept under `key`, made and kept now when there is none.
std::string KeptDeviceId(Preferences& preferences, std::string_view key);

}  // namespace engine
