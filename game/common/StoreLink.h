#pragma once
// Store pages opened by package id: the game's own (a rating of four or five stars) and
// the sister game's (the result screen). The ids are settings ("GamePackageId",
// "SisterGamePackageId"), opened in the store application StorePackage through the native
// host (AndroidTool, PlatformTool).

#include <string>
#include <string_view>

namespace engine {
class Settings;
}

class StoreLink {
public:
    StoreLink() = delete;

    static constexpr std::string_view StorePackage = "com.android.vending";

    // Takes the ids from the settings; missing keys keep the shipped values.
    static void UseSettings(const engine::Settings& settings);
    static const std::string& GamePackageId();
    static const std::string& SisterGamePackageId();
};
