#pragma once
// An HTTP server on a free loopback port, run on its own thread while it lives, serving
// fixed bodies by path and counting the requests; and a frame loop that lets curl wait for
// its answers between frames.

#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/services/CurlHttpClient.h"

class LoopbackServer {
public:
    LoopbackServer() {
        server.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            ++requests[request.path];
            auto found = bodies.find(request.path);
            if (found == bodies.end()) {
                response.status = 404;
                return;
            }
            response.status = found->second.status;
            response.set_content(found->second.body, "application/octet-stream");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop() that comes before the listen loop starts is lost and join() would hang.
        while (!server.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() {
        server.stop();
        thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Serve(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(mutex);
        bodies[path] = {std::move(body), status};
    }
    int Requests(const std::string& path) const {
        std::lock_guard lock(mutex);
        auto found = requests.find(path);
        return found == requests.end() ? 0 : found->second;
    }
    int AllRequests() const {
        std::lock_guard lock(mutex);
        int count = 0;
        for (const auto& [path, times] : requests) count += times;
        return count;
    }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

private:
    struct Body {
        std::string body;
        int status = 200;
    };
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::map<std::string, Body> bodies;
    std::map<std::string, int> requests;
};

// Steps 1/60 s frames, letting curl wait a little before each, until done holds; false when it
// still does not after `frames` frames.
inline bool StepUntilAnswered(engine::Engine& engine, engine::CurlHttpClient& http,
                              const std::function<bool()>& done, int frames = 1000) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        http.Wait(5);
        engine.Step(1.0 / 60);
    }
    return done();
}
