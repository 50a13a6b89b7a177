#pragma once
// A native host that records every call as one line ("View market://details?id=a in
// com.android.vending", "Call loadVideo(\"v\")", "CallString name") and answers the
// installed check from its `packages` (nullopt: the host cannot list them).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/NativeHost.h"

class FakeNativeHost : public engine::NativeHost {
public:
    std::optional<std::vector<engine::InstalledPackage>> InstalledPackages() override {
        calls.push_back("InstalledPackages");
        return packages;
    }
    void View(std::string_view data, std::string_view targetPackage) override {
        calls.push_back("View " + std::string(data) + " in " + std::string(targetPackage));
    }
    void Call(std::string_view method, const std::vector<engine::HostArgument>& arguments = {}) override {
        std::string line = "Call " + std::string(method) + "(";
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            if (i > 0) line += ", ";
            if (const auto* text = std::get_if<std::string>(&arguments[i]))
                line += "\"" + *text + "\"";
            else
                line += std::to_string(std::get<float>(arguments[i]));
        }
        calls.push_back(line + ")");
    }
    std::string CallString(std::string_view method) override {
        calls.push_back("CallString " + std::string(method));
        return stringAnswer;
    }

    std::optional<std::vector<engine::InstalledPackage>> packages = std::vector<engine::InstalledPackage>{};
    std::string stringAnswer;
    std::vector<std::string> calls;
};
