#pragma once
// A device whose system browser only records the addresses it is asked to open.

#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Device.h"

class RecordingBrowser : public engine::Device {
public:
    std::string UniqueId() override { return "device"; }
    bool IsNetworkReachable() const override { return true; }
    void Vibrate() override {}
    void OpenUrl(std::string_view url) override { opened.emplace_back(url); }

    std::vector<std::string> opened;
};
