#include "server/GameServer.h"

#include <atomic>
#include <chrono>
#include <exception>

#include "server/MemoryRankings.h"
#include "server/RedisRankings.h"
#include "server/RequestLog.h"
#include "server/ServerLog.h"
#include "server/SignInPage.h"

namespace server {

namespace {

const char* const RewardFile = "daily_rewards.json";

int64_t SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string BearerToken(const HttpRequest& request) {
    constexpr std::string_view prefix = "Bearer ";
    // The scheme is matched exactly: "Bearer abc" gives "abc", while "bearer abc" or a missing
    // header gives an empty token.
    if (!std::string_view(request.authorization).starts_with(prefix)) return {};
    return request.authorization.substr(prefix.size());
}

const char* StatusMessage(int status) {
    switch (status) {
        case 400:
            return "bad request";
        case 401:
            return "unauthorized";
        case 404:
            return "not found";
        case 408:
            return "request timeout";
        case 413:
            return "request too large";
        case 429:
            return "too many requests";
        case 431:
            return "request too large";
        case 503:
            return "server busy";
        default:
            // Codes not listed fall into two groups: 405 becomes "refused", 500 "server error".
            return status < 500 ? "refused" : "server error";
    }
}

// The login route's two segments: "/user/{account}/{password}", both non-empty.
bool LoginSegments(const std::string& path, std::string& account, std::string& password) {
    constexpr std::string_view prefix = "/user/";
    if (!std::string_view(path).starts_with(prefix)) return false;
    const size_t cut = path.find('/', prefix.size());
    // "/user/ann/pw" passes; "/user//pw", "/user/ann/", "/user/ann" and "/user/ann/pw/x" do not.
    if (cut == std::string::npos || cut == prefix.size() || cut + 1 == path.size() ||
        path.find('/', cut + 1) != std::string::npos) {
        return false;
    }
    account = path.substr(prefix.size(), cut - prefix.size());
    password = path.substr(cut + 1);
    return true;
}

}  // namespace

// Which per-address limits a route counts against: account requests, or password logins
// (the failed ones and the successful ones, each against a bucket of its own).
enum class Limit { None, Accounts, Logins };

// A route that answers later, from whichever thread finishes its work; it must not block.
using Deferred = std::function<void(const HttpRequest&, std::function<void(Reply)>)>;

// One row of the route table, with exactly one of run, page and deferred set. Handle tests
// deferred first, and Run prefers page to run. The rows are filled by position, so the order of
// these fields must not change without changing the table and its helpers.
struct GameServer::Route {
    const char* method;
    const char* path;                              // decoded path; "" for the login route
    bool blocking;                                 // runs on the worker pool
    std::function<Reply(const HttpRequest&)> run;  // a reply in the game server's envelope
    Limit limit = Limit::None;
    std::function<HttpReply(const HttpRequest&)> page = {};  // in place of run: a reply of its own type
    Deferred deferred = {};                                  // in place of run: answers when its work is done
};

GameServer::GameServer(ServerStore& s, GameServerConfig cfg)
    : GameServer(s, nullptr, nullptr, std::move(cfg)) {}

GameServer::GameServer(PostgresStore& s, RedisClient& redis, GameServerConfig cfg)
    : GameServer(s, &s, &redis, std::move(cfg)) {}

GameServer::GameServer(ServerStore& s, PostgresStore* shared, RedisClient* redis, GameServerConfig cfg)
    : store(s),
      config(std::move(cfg)),
      nowMs(config.nowMs ? config.nowMs : std::function<int64_t()>(SystemNowMs)),
      logRequest(config.logRequest ? config.logRequest : std::function<void(std::string_view)>(LogLine)),
      files(config.staticDir),
      web(config.webDir.empty() ? nullptr : std::make_unique<WebBuild>(config.webDir, config.webCacheBytes)),
      tokens(store, nowMs, config.tokenDays),
      accountLimit(config.accountsPerHour, nowMs, redis, "accounts"),
      failedLoginLimit(config.failedLoginsPerHour, nowMs, redis, "failed-logins"),
      loginLimit(config.loginsPerHour, nowMs, redis, "logins"),
      users(shared),
      rankings(shared ? std::unique_ptr<Rankings>(std::make_unique<RedisRankings>(*shared, *redis))
                      : std::make_unique<MemoryRankings>(store, users)),
      scores(store, tokens, users, *rankings, config.catalogue, config.referee, config.requireReplays),
      accounts(store, *rankings, tokens, users),
      social(accounts, tokens, users, nowMs, config.tokenDays, shared,
             web ? std::optional(config.webOrigins) : std::nullopt),
      signs(store, tokens, RewardTable::Load(config.staticDir / RewardFile), nowMs),
      http(
          config.http,
          [this](HttpRequest request, HttpServer::Respond respond) {
              Handle(std::move(request), std::move(respond));
          },
          [this](int status, std::string_view method, std::string_view target) {
              return Refuse(status, method, target);
          }),
      pool(std::make_unique<WorkerPool>(config.workers, config.workQueue)) {
    if (!config.coverDir.empty()) thumbnails.emplace(config.coverDir, config.catalogue);
    const auto token = [](const HttpRequest& r) { return BearerToken(r); };
    // A route answering in a format of its own rather than the envelope.
    const auto page = [](const char* method, const char* path, bool blocking, Limit limit,
                         std::function<HttpReply(const HttpRequest&)> run) {
        return Route{method, path, blocking, {}, limit, std::move(run)};
    };
    const auto deferred = [](const char* method, const char* path, Deferred start) {
        return Route{method, path, false, {}, Limit::None, {}, std::move(start)};
    };
    routes = {
        // Uploads are answered from their commit's callback: no thread waits for it.
        deferred("POST", "/song/record",
                 [this, token](const HttpRequest& r, std::function<void(Reply)> answer) {
                     scores.RecordScore(r.fields, token(r), std::move(answer));
                 }),
        {"GET", "/song/record", false, [this](const HttpRequest& r) { return scores.SongRanking(r.fields); }},
        page("GET", "/song/replay", true, Limit::None,
             [this](const HttpRequest& r) { return scores.Replay(r.fields); }),
        {"GET", "/song/record/all", false,
         [this](const HttpRequest& r) { return scores.TotalRanking(r.fields); }},
        {"GET", "/rank/award", false, [this](const HttpRequest& r) { return scores.CrownRanking(r.fields); }},
        {"GET", "/rank/speed", false, [this](const HttpRequest& r) { return scores.SpeedRanking(r.fields); }},
        {"POST", "/user", true, [this](const HttpRequest& r) { return accounts.DeviceAccount(r.fields); },
         Limit::Accounts},
        {"POST", "/third", true,
         [this, token](const HttpRequest& r) { return accounts.ThirdLogin(r.fields, token(r)); },
         Limit::Accounts},
        {"POST", "/user/register", true, [this](const HttpRequest& r) { return accounts.Register(r.fields); },
         Limit::Accounts},
        {"GET", "/user/msg", false, [this](const HttpRequest& r) { return accounts.UserInfo(r.fields); }},
        {"POST", "/userupdate", true,
         [this, token](const HttpRequest& r) { return accounts.UpdateUser(r.fields, token(r)); }},
        {"POST", "/sign/record", true,
         [this, token](const HttpRequest& r) { return signs.SetRecord(r.fields, token(r)); }},
        {"GET", "/sign/get_record", false,
         [this](const HttpRequest& r) { return signs.GetRecord(r.fields); }},
        {"GET", "/sign/rewardlist", false,
         [this](const HttpRequest& r) { return signs.RewardList(r.fields); }},
        {"GET", "/sign/getreward", true,
         [this, token](const HttpRequest& r) { return signs.GetReward(r.fields, token(r)); }},
        {"GET", "", true,
         [this](const HttpRequest& r) {
             std::string account;
             std::string password;
             LoginSegments(r.path, account, password);
             return accounts.Login(account, password);
         },
         Limit::Logins},
        // The social sign-in provider. A wrong password on its page counts as a failed login.
        page("GET", "/oauth/authorize", false, Limit::None,
             [this](const HttpRequest& r) { return social.AuthorizePage(r); }),
        page("POST", "/oauth/authorize", true, Limit::Logins,
             [this](const HttpRequest& r) { return social.SignIn(r); }),
        page("POST", "/oauth/register", true, Limit::Accounts,
             [this](const HttpRequest& r) { return social.Register(r); }),
        page("POST", "/oauth/token", true, Limit::None,
             [this](const HttpRequest& r) { return social.Token(r); }),
        page("GET", "/graph/me", true, Limit::None, [this](const HttpRequest& r) { return social.Me(r); }),
        page("GET", "/graph/picture", false, Limit::None,
             [this](const HttpRequest& r) { return social.Picture(r); }),
    };
}

GameServer::~GameServer() {
    // Deferred work calls back into the services and the HTTP layer: let it finish first.
    for (size_t left = pendingDeferred.load(); left > 0; left = pendingDeferred.load())
        pendingDeferred.wait(left);
}

bool GameServer::Load() {
    if (web) LogLine(web->Warm());
    return rankings->Load();
}

int GameServer::Bind(const std::string& host, int port, std::string& error) {
    return http.Bind(host, port, error);
}

bool GameServer::Listen() {
    http.Run();
    return true;
}

void GameServer::Stop() {
    http.Stop();
}

bool GameServer::IsRunning() const {
    return http.IsRunning();
}

const GameServer::Route* GameServer::FindRoute(const HttpRequest& request) const {
    std::string account;
    std::string password;
    const bool login = LoginSegments(request.path, account, password);
    for (const Route& route : routes) {
        if (request.method != route.method) continue;
        // The login row, the one with an empty path, matches by shape. A GET for "/user/a/b"
        // therefore never reaches the static files.
        if (route.path[0] == '\0' ? login : request.path == route.path) return &route;
    }
    return nullptr;
}

void GameServer::Handle(HttpRequest request, HttpServer::Respond respond) {
    const auto start = std::chrono::steady_clock::now();
    auto finish = [this, start, method = request.method, target = request.target,
                   respond = std::move(respond)](HttpReply reply) {
        const double elapsed =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        logRequest(RequestLine(method, target, reply.status, elapsed));
        respond(std::move(reply));
    };
    const Route* route = FindRoute(request);
    if (route == nullptr) {
        // Everything else is the browser build, a video's thumbnail or a file of the static
        // folder (promotion catalogue, pictures, documents).
        if (request.method == "GET") {
            if (web && WebBuild::Serves(request.path)) return finish(web->Serve(request));
            if (auto thumbnail = thumbnails ? thumbnails->Serve(request.path, request.range) : std::nullopt)
                return finish(std::move(*thumbnail));
            return finish(files.Serve(request.path, request.range));
        }
        return finish(ToHttp(Failure(404, "not found")));
    }
    // Charged before any work is queued: a refused guess costs no password hash, and guesses
    // in flight together cannot overrun the limit.
    const bool limited = !Charge(*route, request.clientAddress);
    if (limited && route->page) {
        return finish(
            {429, HtmlType, MessagePage("Too many attempts from your address; try again later."), {}});
    }
    if (limited) return finish(ToHttp(Failure(429, StatusMessage(429))));
    // A store that cannot be reached now gets no request started: nothing half done, no
    // success it did not keep.
    if (!store.Available()) return finish(ToHttp(Failure(503, "store unavailable")));
    if (route->deferred) return Defer(*route, request, std::move(finish));
    if (!route->blocking) return finish(Run(*route, request));
    const std::string address = request.clientAddress;
    auto work = [this, route, request = std::move(request), finish]() mutable {
        HttpReply reply = Run(*route, request);
        Settle(*route, request.clientAddress, reply.status);
        finish(std::move(reply));
    };
    if (!pool->TryPost(std::move(work))) {
        Settle(*route, address, 503);
        finish(ToHttp(Failure(503, StatusMessage(503))));
    }
}

bool GameServer::Charge(const Route& route, const std::string& address) {
    if (route.limit == Limit::Accounts) return accountLimit.Take(address);
    if (route.limit != Limit::Logins) return true;
    if (!failedLoginLimit.Take(address)) return false;
    if (loginLimit.Take(address)) return true;
    failedLoginLimit.Give(address);
    return false;
}

void GameServer::Settle(const Route& route, const std::string& address, int status) {
    if (route.limit != Limit::Logins) return;
    // A wrong password is a failed login; a token or a code handed out (the sign-in page sends
    // the browser back with one) a successful one; anything else neither.
    if (status != 401) failedLoginLimit.Give(address);
    if (status != 200 && status != 302) loginLimit.Give(address);
}

void GameServer::Defer(const Route& route, const HttpRequest& request,
                       std::function<void(HttpReply)> finish) {
    // Bounded like the worker pool's queue: work waiting beyond it is refused, not piled up.
    if (pendingDeferred.fetch_add(1) >= config.workQueue) {
        EndDeferred();
        return finish(ToHttp(Failure(503, StatusMessage(503))));
    }
    // Once only: an exception may come after the work was handed on.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    // The first caller wins and later ones are dropped, so the request is answered and counted
    // down once. finish comes before EndDeferred because at zero the destructor may go on and tear
    // down the HTTP layer.
    auto answer = [this, finish = std::move(finish), answered](Reply reply) {
        if (answered->exchange(true)) return;
        finish(ToHttp(std::move(reply)));
        EndDeferred();
    };
    try {
        // The request lives only until Handle returns, so the route may use this reference during
        // the call, but later work needs copies.
        route.deferred(request, answer);
    } catch (const std::exception&) {
        LogLine("fourbeat-server: a request failed with an exception");
        // Does nothing if the work has already answered; otherwise the client would be left
        // waiting and the destructor with it.
        answer(Failure(500, "server error"));
    }
}

void GameServer::EndDeferred() {
    // Only the step from 1 to 0 wakes the destructor, since no other count lets it go on.
    if (pendingDeferred.fetch_sub(1) == 1) pendingDeferred.notify_all();
}

HttpReply GameServer::Run(const Route& route, const HttpRequest& request) {
    try {
        // An exception from a service becomes a 500 here, so finish still runs and the request is
        // logged and answered. A page route gets the JSON envelope in that case too.
        return route.page ? route.page(request) : ToHttp(route.run(request));
    } catch (const std::exception&) {
        LogLine("fourbeat-server: a request failed with an exception");
        return ToHttp(Failure(500, "server error"));
    }
}

HttpReply GameServer::Refuse(int status, std::string_view method, std::string_view target) const {
    if (!method.empty()) logRequest(RequestLine(method, target, status, 0));
    return ToHttp(Failure(status, StatusMessage(status)));
}

}  // namespace server
