#pragma once
// The fourbeat-server the online main-scene tests run against: a free loopback port, its
// database in the test's data folder, the shipped pictures and the test catalogue.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ServerProcess.h"

#ifdef FOURBEAT_SERVER_BINARY
inline std::unique_ptr<ServerProcess> StartMainSceneServer(const std::filesystem::path& dataFolder) {
    return std::make_unique<ServerProcess>(
        FOURBEAT_SERVER_BINARY,
        std::vector<std::string>{"--host", "127.0.0.1", "--port", "0", "--db",
                                 (dataFolder / "server.db").string(), "--static", FOURBEAT_SERVER_STATIC,
                                 "--catalogue",
                                 MAIN_SCENE_TEST_DATA "/StreamingAssets/SongLib/songLib.json"});
}
#endif
