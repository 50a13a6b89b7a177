#pragma once
// hiredis connections to one Redis, shared by every thread. Redis spends more of its one
// thread on waking a waiting connection than on a small command, so the commands of threads
// that call at once go out together: a few lanes, each a connection with a thread of its own,
// take every command queued and send them in one round trip. Large pipelines take a pooled
// connection of their own instead, so as not to hold up a lane. A command that fails closes
// its connection; while Redis cannot be reached, commands fail at once and a new connection is
// tried at most every RetryMs, so callers fall back without waiting. Lua scripts go by their
// digest; a Redis that does not know one yet (restarted, flushed) is sent its text.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server {

// A reply, with the parts this server reads: nil, an integer, a text or an array.
struct RedisValue {
    enum class Type { Nil, Integer, Text, Array, Error } type = Type::Nil;
    int64_t integer = 0;
    std::string text;
    std::vector<RedisValue> elements;
};

using RedisCommand = std::vector<std::string>;

class RedisClient {
public:
    static constexpr int64_t RetryMs = 200;
    static constexpr size_t MaxIdle = 32;
    static constexpr size_t Lanes = 1;

    // HOST:PORT, or the path of a Unix socket.
    explicit RedisClient(std::string address);
    ~RedisClient();
    RedisClient(const RedisClient&) = delete;
    RedisClient& operator=(const RedisClient&) = delete;

    // Sends the commands in one round trip, with those of other threads calling meanwhile;
    // nullopt when Redis could not be reached or a reply did not come (an error reply of a
    // command is a value of type Error).
    std::optional<std::vector<RedisValue>> Pipeline(const std::vector<RedisCommand>& commands);
    std::optional<RedisValue> Run(const RedisCommand& command);
    // As Pipeline, on a connection of its own: for many commands at once.
    std::optional<std::vector<RedisValue>> Bulk(const std::vector<RedisCommand>& commands);

    // Keeps a Lua script and answers the digest to send as {"EVALSHA", digest, ...}.
    std::string Script(const std::string& text);

private:
    struct Context;
    struct Call;
    using Commands = std::vector<const RedisCommand*>;
    std::unique_ptr<Context> Borrow();
    void GiveBack(std::unique_ptr<Context> context);
    // A new connection, unless Redis was unreachable less than RetryMs ago.
    std::unique_ptr<Context> ConnectUnlessDown();
    std::unique_ptr<Context> Connect();
    // Sends the commands and reads their replies on one connection, teaching Redis the
    // scripts it lacks; false when the connection broke.
    bool Exchange(Context& context, const Commands& commands, std::vector<RedisValue>& replies);
    bool Send(Context& context, const Commands& commands, std::vector<RedisValue>& replies);
    // Sends again as EVAL, with the text, each EVALSHA that Redis did not know.
    bool TeachScripts(Context& context, const Commands& commands, std::vector<RedisValue>& replies);
    void RunLane();

    const std::string address;
    std::mutex mutex;
    std::vector<std::unique_ptr<Context>> idle;
    std::atomic<bool> down{false};
    std::atomic<int64_t> nextTryMs{0};
    std::atomic<uint64_t> losses{0};  // connections lost so far
    std::shared_mutex scriptMutex;
    std::unordered_map<std::string, std::string> scripts;  // text by digest
    std::mutex callMutex;
    std::condition_variable called;
    std::vector<Call*> calls;  // waiting for a lane
    bool stopping = false;
    std::vector<std::thread> lanes;
};

}  // namespace server
