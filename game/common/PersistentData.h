#pragma once
// The persistent data folder as the game writes it: downloads, cached pictures.

#include <filesystem>
#include <string_view>

namespace engine {
class DataFolders;
}

class PersistentData {
public:
    PersistentData() = delete;

    // The folders of this run; set once by the app (tests point it at a temporary folder).
    static void UseFolders(const engine::DataFolders* folders);
    // A file of the folder by name; empty when no folders are set.
    static std::filesystem::path File(std::string_view name);
};
