#pragma once
// The shipped StreamingAssets folder as the game reads it: by file:// URL.

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class DataFolders;
class HttpTransfer;
}  // namespace engine

class StreamingAssets {
public:
    StreamingAssets() = delete;

    // The folders of this run; set once by the app (tests point it at their fixtures).
    static void UseFolders(const engine::DataFolders* folders);
    // URL of a file below StreamingAssets ("/Chart/a.json"); empty, and logged, when
    // there are no folders or the name leaves the folder.
    static std::string Url(std::string_view relative);
    // Starts a GET of that URL with the engine's HTTP client; null (logged) when it cannot.
    static std::shared_ptr<engine::HttpTransfer> Fetch(std::string_view relative);
};
