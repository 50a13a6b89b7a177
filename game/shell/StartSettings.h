#pragma once
// The start screen's settings: the analytics application key ("AnalyticsKey", 24
// hexadecimal digits) and channel ("AnalyticsChannel"), and the host of the terms
// documents ("DocumentsHost").

#include <string>
#include <string_view>

namespace engine {
class Settings;
}

class StartSettings {
public:
    StartSettings() = delete;

    // Takes the values from the settings; missing keys keep the shipped ones.
    static void UseSettings(const engine::Settings& settings);
    static const std::string& AnalyticsKey();
    static const std::string& AnalyticsChannel();
    // The address of a document at `path` on the documents host.
    static std::string DocumentUrl(std::string_view path);

    // 24 hexadecimal digits, as the analytics service takes its key.
    static bool IsAnalyticsKey(std::string_view key);
};
