#pragma once
// Where the shipped assets are: the first of the --assets option, the environment variable
// FOURBEAT_ASSETS, the installed data folder beside the program (../share/fourbeat) and the
// checkout the build was configured from. A folder is the assets folder when it holds
// settings.json. A folder named by the option or the variable is taken or refused as it is:
// a wrong one is an error, never passed over for another.

#include <filesystem>
#include <string>
#include <vector>

namespace fourbeat {

struct AssetsLookup {
    std::filesystem::path folder;    // the assets folder; empty: none was found
    std::vector<std::string> tried;  // each place looked at, with why it was looked at

    // One line naming every place tried.
    std::string Error() const;
};

// Looks in order; option and environment may be empty (not given), program is the running
// executable's path.
AssetsLookup FindAssets(const std::filesystem::path& option, const std::string& environment,
                        const std::filesystem::path& program);
// The same for this process: its FOURBEAT_ASSETS and its executable.
AssetsLookup FindAssets(const std::filesystem::path& option);

}  // namespace fourbeat
