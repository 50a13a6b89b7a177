#include "server/GameServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "server/RequestLog.h"
#include "server/ServerLog.h"

namespace server {

namespace {

constexpr const char* JsonType = "application/json; charset=utf-8";
const char* const RewardFile = "daily_rewards.json";
constexpr size_t Workers = 64;

// Set when routing starts, read (and cleared) by the logger on the same worker thread; a
// request refused before routing has no start.
thread_local std::optional<std::chrono::steady_clock::time_point> requestStart;

int64_t SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string BearerToken(const httplib::Request& req) {
    constexpr std::string_view prefix = "Bearer ";
    if (req.get_header_value_count("Authorization") != 1) return {};
    const std::string value = req.get_header_value("Authorization");
    if (!std::string_view(value).starts_with(prefix)) return {};
    return value.substr(prefix.size());
}

void Send(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, JsonType);
}

const char* StatusMessage(int status) {
    switch (status) {
        case 400:
            return "bad request";
        case 401:
            return "unauthorized";
        case 404:
            return "not found";
        case 413:
            return "request too large";
        case 414:
            return "request too large";
        default:
            return status < 500 ? "refused" : "server error";
    }
}

const char* ContentType(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".xml") return "application/xml";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".json") return JsonType;
    if (ext == ".png") return "image/png";
    if (ext == ".gif") return "image/gif";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    return "application/octet-stream";
}

// True when path lies inside root (both canonical).
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (p == path.end() || *p != *r) return false;
    }
    return p != path.end();
}

std::filesystem::path CanonicalFolder(const std::filesystem::path& dir) {
    std::error_code error;
    auto canonical = std::filesystem::canonical(dir, error);
    if (error || !std::filesystem::is_directory(canonical, error)) {
        LogLine("fourbeat-server: static folder " + dir.string() + " not found; no files are served");
        return {};
    }
    return canonical;
}

}  // namespace

GameServer::GameServer(ServerStore& store, GameServerConfig cfg)
    : config(std::move(cfg)),
      staticRoot(CanonicalFolder(config.staticDir)),
      scores(store),
      accounts(store, scores),
      signs(store, RewardTable::Load(config.staticDir / RewardFile),
            config.nowMs ? config.nowMs : std::function<int64_t()>(SystemNowMs)),
      http(std::make_unique<httplib::Server>()) {
    Route();
}

GameServer::~GameServer() = default;

bool GameServer::Load() {
    return scores.Load();
}

int GameServer::Bind(const std::string& host, int port) {
    if (port == 0) return http->bind_to_any_port(host);
    return http->bind_to_port(host, port) ? port : -1;
}

bool GameServer::Listen() {
    return http->listen_after_bind();
}

void GameServer::Stop() {
    http->stop();
}

bool GameServer::IsRunning() const {
    return http->is_running();
}

void GameServer::Route() {
    httplib::Server& s = *http;
    s.set_payload_max_length(config.bodyLimit);
    s.set_keep_alive_max_count(10000);
    // A worker waiting on an idle kept-alive connection notices a stop only when this runs
    // out, so it bounds how long SIGTERM takes; clients simply reconnect after a pause.
    s.set_keep_alive_timeout(1);
    // Small replies must leave at once, not wait for the peer's delayed acknowledgement.
    s.set_tcp_nodelay(true);
    // A worker serves one connection at a time, kept alive between requests, so there are
    // enough of them for many clients at once.
    s.new_task_queue = [] { return new httplib::ThreadPool(Workers); };
    s.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        double elapsed = 0;
        if (requestStart) {
            elapsed =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *requestStart)
                    .count();
        }
        requestStart.reset();
        LogLine(RequestLine(req.method, req.target, res.status, elapsed));
    });
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) Send(res, Failure(res.status, StatusMessage(res.status)));
    });
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        LogLine("fourbeat-server: a request failed with an exception");
        Send(res, Failure(500, "server error"));
    });

    s.Post("/song/record", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, scores.RecordScore(req.params, BearerToken(req)));
    });
    s.Get("/song/record", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, scores.SongRanking(req.params));
    });
    s.Get("/song/record/all", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, scores.TotalRanking(req.params));
    });
    s.Get("/rank/award", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, scores.CrownRanking(req.params));
    });
    s.Get("/rank/speed", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, scores.SpeedRanking(req.params));
    });
    s.Post("/user", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, accounts.DeviceAccount(req.params));
    });
    s.Post("/third", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, accounts.ThirdLogin(req.params, BearerToken(req)));
    });
    s.Post("/user/register", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, accounts.Register(req.params));
    });
    s.Get("/user/msg", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, accounts.UserInfo(req.params));
    });
    s.Get(R"(/user/([^/]+)/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, accounts.Login(req.matches[1], req.matches[2]));
    });
    s.Post("/userupdate", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, accounts.UpdateUser(req.params, BearerToken(req)));
    });
    s.Post("/sign/record", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, signs.SetRecord(req.params, BearerToken(req)));
    });
    s.Get("/sign/get_record", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, signs.GetRecord(req.params));
    });
    s.Get("/sign/rewardlist", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, signs.RewardList(req.params));
    });
    s.Get("/sign/getreward", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, signs.GetReward(req.params, BearerToken(req)));
    });
    // Everything else is a file of the static folder (promotion catalogue, pictures, documents).
    s.Get("/.*", [this](const httplib::Request& req, httplib::Response& res) { ServeStatic(req, res); });
}

void GameServer::ServeStatic(const httplib::Request& req, httplib::Response& res) {
    const std::string relative = req.path.substr(1);
    if (staticRoot.empty() || relative.empty() || relative.find('\0') != std::string::npos) {
        Send(res, Failure(404, "not found"));
        return;
    }
    // Resolve every "..", "." and link, then insist the result is still below the folder.
    std::error_code error;
    const auto file = std::filesystem::weakly_canonical(staticRoot / relative, error);
    if (error || !IsInside(file, staticRoot) || !std::filesystem::is_regular_file(file, error)) {
        Send(res, Failure(404, "not found"));
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        Send(res, Failure(500, "server error"));
        return;
    }
    res.status = 200;
    res.set_content(body, ContentType(file));
}

}  // namespace server
