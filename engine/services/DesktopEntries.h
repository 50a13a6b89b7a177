#pragma once
// The desktop's installed applications: the XDG desktop entries ("<id>.desktop") of the
// applications folders.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct DesktopEntry {
    std::string id = {};                       // file name below its applications folder, "/" as "-"
    bool hidden = false;                       // Hidden=true: the entry counts as deleted
    std::vector<std::string> categories = {};  // the Categories list
};

// $XDG_DATA_HOME/applications (else ~/.local/share/applications), then "applications" in each
// folder of $XDG_DATA_DIRS (else /usr/local/share and /usr/share).
std::vector<std::filesystem::path> ApplicationFolders();
// Every entry of the folders; an id in an earlier folder hides the same id in later ones.
std::vector<DesktopEntry> ReadDesktopEntries(const std::vector<std::filesystem::path>& folders);

}  // namespace engine
