#pragma once
// What an ad load asks the network for: targeting hints and the devices that get test ads.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class AdGender { Unknown, Male, Female };

struct AdDate {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    bool operator==(const AdDate&) const = default;
};

struct AdRequest {
    std::vector<std::string> testDevices;        // device ids served test ads; EmulatorDevice for emulators
    std::vector<std::string> keywords;           // targeting keywords
    AdGender gender = AdGender::Unknown;         // the user's gender, when known
    std::optional<AdDate> birthday;              // the user's birthday, when known
    std::optional<bool> childDirectedTreatment;  // tagged as for children; unset: not stated
    std::map<std::string, std::string> extras;   // network-specific key-value pairs

    // The test-device id that stands for every emulator.
    static constexpr const char* EmulatorDevice = "SIMULATOR";
};

}  // namespace engine
