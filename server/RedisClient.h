#pragma once
// A small pool of hiredis connections to one Redis, shared by every thread. A command that
// fails closes its connection; while Redis cannot be reached, commands fail at once and a new
// connection is tried at most every RetryMs, so callers fall back without waiting. Lua scripts
// go by their digest; a Redis that does not know one yet (restarted, flushed) is sent its text.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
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

    // HOST:PORT, or the path of a Unix socket.
    explicit RedisClient(std::string address);
    ~RedisClient();
    RedisClient(const RedisClient&) = delete;
    RedisClient& operator=(const RedisClient&) = delete;

    // Sends the commands in one round trip; nullopt when Redis could not be reached or a
    // reply did not come (an error reply of a command is a value of type Error).
    std::optional<std::vector<RedisValue>> Pipeline(const std::vector<RedisCommand>& commands);
    std::optional<RedisValue> Run(const RedisCommand& command);

    // Keeps a Lua script and answers the digest to send as {"EVALSHA", digest, ...}.
    std::string Script(const std::string& text);

private:
    struct Context;
    std::unique_ptr<Context> Borrow();
    void GiveBack(std::unique_ptr<Context> context);
    std::unique_ptr<Context> Connect();
    // Sends the commands and reads their replies on one connection; false when it broke.
    bool Exchange(Context& context, const std::vector<RedisCommand>& commands,
                  std::vector<RedisValue>& replies);
    // Sends again as EVAL, with the text, each EVALSHA that Redis did not know.
    bool TeachScripts(Context& context, const std::vector<RedisCommand>& commands,
                      std::vector<RedisValue>& replies);

    const std::string address;
    std::mutex mutex;
    std::vector<std::unique_ptr<Context>> idle;
    std::atomic<bool> down{false};
    std::atomic<int64_t> nextTryMs{0};
    std::shared_mutex scriptMutex;
    std::unordered_map<std::string, std::string> scripts;  // text by digest
};

}  // namespace server
