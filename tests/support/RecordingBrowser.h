#pragma once
// A device whose system browser only records the addresses it is asked to open.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/Device.h"

class RecordingBrowser : public engine::Device {
public:
    std::string UniqueId() override { return "device"; }
    bool IsNetworkReachable() const override { return true; }
    void Vibrate() override {}
    void OpenUrl(std::string_view url) override {
        opened.emplace_back(url);
        failed = noBrowser;
    }
    bool TakeOpenFailure() override { return std::exchange(failed, false); }

    std::vector<std::string> opened;
    bool noBrowser = false;  // every address fails to open

private:
    bool failed = false;
};
