/*
 * Sends Redis commands over blocking hiredis connections and copies the replies into plain values.
 * Pipeline queues a caller's commands and sleeps until the lane thread has sent them together with
 * whatever else was queued; Bulk sends on the calling thread with a connection from the idle pool.
 * Both paths go through Exchange, which sends, reads and then resends scripts Redis did not know.
 * An outage is shared state: down and nextTryMs hold back new connections on both paths, and
 * losses tells a lane that its connection predates a break.
 */
#include "server/RedisClient.h"

#include <hiredis/hiredis.h>
#include <openssl/sha.h>

#include <array>
#include <chrono>
#include <semaphore>

#include "server/ServerLog.h"

namespace server {

namespace {

// Steady rather than wall time, so that setting the system clock neither stretches nor skips the
// retry pause.
int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

constexpr timeval ConnectTime{0, 500'000};
constexpr timeval CommandTime{2, 0};

// Copies the reply, arrays recursively, so that the caller can free the hiredis object straight
// after. A status such as OK becomes Text like a string does, and a type without a case here stays
// Nil.
RedisValue Convert(const redisReply* reply) {
    RedisValue value;
    switch (reply->type) {
        case REDIS_REPLY_INTEGER:
            value.type = RedisValue::Type::Integer;
            value.integer = reply->integer;
            break;
        case REDIS_REPLY_STRING:
        case REDIS_REPLY_STATUS:
            value.type = RedisValue::Type::Text;
            value.text.assign(reply->str, reply->len);
            break;
        case REDIS_REPLY_ERROR:
            value.type = RedisValue::Type::Error;
            value.text.assign(reply->str, reply->len);
            break;
        case REDIS_REPLY_ARRAY:
            value.type = RedisValue::Type::Array;
            for (size_t i = 0; i < reply->elements; ++i) value.elements.push_back(Convert(reply->element[i]));
            break;
        default:
            break;
    }
    return value;
}

}  // namespace

struct RedisClient::Context {
    Context(redisContext* c, uint64_t g) : context(c), generation(g) {}
    ~Context() { redisFree(context); }
    redisContext* context;
    const uint64_t generation;  // losses when it was made
};

// One caller's commands, waiting for a lane to send them.
struct RedisClient::Call {
    const std::vector<RedisCommand>& commands;
    std::optional<std::vector<RedisValue>> replies;
    std::binary_semaphore done{0};
};

// A lane starts running inside this loop. That works because lanes is the last member declared:
// the mutexes, the queue and the flags it uses are already constructed.
RedisClient::RedisClient(std::string where) : address(std::move(where)) {
    for (size_t i = 0; i < Lanes; ++i) lanes.emplace_back([this] { RunLane(); });
}

RedisClient::~RedisClient() {
    {
        std::lock_guard lock(callMutex);
        // Set under callMutex, so that a lane cannot test the flag, miss the change and then sleep
        // through the notification.
        stopping = true;
    }
    called.notify_all();
    for (std::thread& lane : lanes) lane.join();
}

std::unique_ptr<RedisClient::Context> RedisClient::Connect() {
    redisContext* c = nullptr;
    if (!address.empty() && address.front() == '/') {
        c = redisConnectUnixWithTimeout(address.c_str(), ConnectTime);
    } else {
        // "cache:6380" gives host "cache" and port 6380; a bare "cache" gets port 6379.
        const size_t colon = address.rfind(':');
        const std::string host = colon == std::string::npos ? address : address.substr(0, colon);
        const int port = colon == std::string::npos ? 6379 : std::atoi(address.c_str() + colon + 1);
        c = redisConnectWithTimeout(host.c_str(), port, ConnectTime);
    }
    if (c == nullptr || c->err != 0) {
        // The exchange lets only the first failure of an outage write a log line, however many
        // retries follow. The message is read from c before redisFree, which accepts null.
        if (!down.exchange(true)) {
            LogLine("fourbeat-server: cannot reach Redis at " + address + ": " +
                    (c ? c->errstr : "out of memory"));
        }
        redisFree(c);
        nextTryMs = SteadyMs() + RetryMs;
        return nullptr;
    }
    redisSetTimeout(c, CommandTime);
    if (down.exchange(false)) {
        LogLine("fourbeat-server: Redis at " + address + " is back");
    }
    return std::make_unique<Context>(c, losses);
}

std::unique_ptr<RedisClient::Context> RedisClient::ConnectUnlessDown() {
    // After a failure at 1000 ms, nextTryMs is 1200: a call at 1150 gets null at once, one at 1200
    // connects.
    if (down && SteadyMs() < nextTryMs) return nullptr;
    return Connect();
}

std::unique_ptr<RedisClient::Context> RedisClient::Borrow() {
    {
        std::lock_guard lock(mutex);
        if (!idle.empty()) {
            auto context = std::move(idle.back());
            idle.pop_back();
            return context;
        }
    }
    // Reached with the mutex released, so a slow connect does not hold up threads that borrow or
    // give back.
    return ConnectUnlessDown();
}

void RedisClient::GiveBack(std::unique_ptr<Context> context) {
    std::lock_guard lock(mutex);
    // With the pool full the context is not stored, and its destructor closes the connection.
    if (idle.size() < MaxIdle) idle.push_back(std::move(context));
}

bool RedisClient::Send(Context& context, const Commands& commands, std::vector<RedisValue>& replies) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const RedisCommand* command : commands) {
        argv.clear();
        lengths.clear();
        for (const std::string& arg : *command) {
            argv.push_back(arg.data());
            lengths.push_back(arg.size());
        }
        // Only adds to hiredis's output buffer, which copies the arguments. The first
        // redisGetReply below writes the whole buffer, which makes the batch one round trip.
        redisAppendCommandArgv(context.context, static_cast<int>(argv.size()), argv.data(), lengths.data());
    }
    replies.clear();
    replies.reserve(commands.size());
    for (size_t i = 0; i < commands.size(); ++i) {
        void* reply = nullptr;
        if (redisGetReply(context.context, &reply) != REDIS_OK || reply == nullptr) {
            // Whatever the connection still holds is unknown: it is closed, not reused.
            if (!down.exchange(true)) {
                LogLine("fourbeat-server: lost Redis at " + address + ": " + context.context->errstr);
            }
            nextTryMs = SteadyMs() + RetryMs;
            ++losses;
            std::lock_guard lock(mutex);
            // The pooled connections probably broke along with this one, so they go too; a lane
            // finds out through losses.
            idle.clear();
            return false;
        }
        replies.push_back(Convert(static_cast<redisReply*>(reply)));
        freeReplyObject(reply);
    }
    return true;
}

bool RedisClient::TeachScripts(Context& context, const Commands& commands, std::vector<RedisValue>& replies) {
    std::vector<size_t> unknown;
    std::vector<RedisCommand> again;
    for (size_t i = 0; i < commands.size(); ++i) {
        const RedisCommand& command = *commands[i];
        if (replies[i].type != RedisValue::Type::Error || !replies[i].text.starts_with("NOSCRIPT") ||
            command.size() < 2) {
            continue;
        }
        std::shared_lock lock(scriptMutex);
        const auto script = scripts.find(command[1]);
        // A digest never registered through Script keeps its NOSCRIPT error as the reply.
        if (script == scripts.end()) continue;
        // Only the first two words change: {"EVALSHA", digest, "3", ...} becomes {"EVAL", text,
        // "3", ...}. EVAL also makes Redis remember the script, so later calls by digest succeed.
        // The resent commands run after the rest of the batch.
        RedisCommand eval = command;
        eval[0] = "EVAL";
        eval[1] = script->second;
        again.push_back(std::move(eval));
        unknown.push_back(i);
    }
    if (again.empty()) return true;
    Commands resend;
    // Pointers are taken only once again is complete, since its growth would move the elements.
    for (const RedisCommand& command : again) resend.push_back(&command);
    std::vector<RedisValue> answers;
    if (!Send(context, resend, answers)) return false;
    // If commands 1 and 4 were unknown, answers 0 and 1 replace replies 1 and 4.
    for (size_t i = 0; i < unknown.size(); ++i) replies[unknown[i]] = std::move(answers[i]);
    return true;
}

bool RedisClient::Exchange(Context& context, const Commands& commands, std::vector<RedisValue>& replies) {
    return Send(context, commands, replies) && TeachScripts(context, commands, replies);
}

void RedisClient::RunLane() {
    std::unique_ptr<Context> context;
    std::vector<Call*> batch;
    Commands commands;
    std::vector<RedisValue> replies;
    for (;;) {
        {
            std::unique_lock lock(callMutex);
            called.wait(lock, [this] { return stopping || !calls.empty(); });
            // Empty here means stopping. Calls still queued at shutdown are taken first, so no
            // waiting caller is left asleep.
            if (calls.empty()) return;
            batch.swap(calls);
        }
        commands.clear();
        for (const Call* call : batch) {
            // The pointers lead into the callers' own vectors, which stay alive because each
            // caller is blocked until its release below.
            for (const RedisCommand& command : call->commands) commands.push_back(&command);
        }
        // A connection made before one was lost may be as dead: it is not tried.
        if (context && context->generation != losses) context.reset();
        if (!context) context = ConnectUnlessDown();
        const bool answered = context && Exchange(*context, commands, replies);
        // A broken connection is dropped, and every call in the batch gets nullopt, even if Redis
        // had already run some of its commands.
        if (!answered) context.reset();
        size_t next = 0;
        for (Call* call : batch) {
            if (answered) {
                const auto from = replies.begin() + static_cast<std::ptrdiff_t>(next);
                call->replies.emplace(
                    std::make_move_iterator(from),
                    std::make_move_iterator(from + static_cast<std::ptrdiff_t>(call->commands.size())));
                // With calls of 2 and 3 commands, the first takes replies 0 and 1, the second 2 to
                // 4.
                next += call->commands.size();
            }
            // Must come last: once released, the caller may return and destroy its Call.
            call->done.release();
        }
        batch.clear();
    }
}

std::optional<std::vector<RedisValue>> RedisClient::Pipeline(const std::vector<RedisCommand>& commands) {
    if (commands.empty()) return std::vector<RedisValue>{};
    Call call{commands, std::nullopt};
    {
        std::lock_guard lock(callMutex);
        calls.push_back(&call);
    }
    called.notify_one();
    call.done.acquire();
    return std::move(call.replies);
}

std::optional<RedisValue> RedisClient::Run(const RedisCommand& command) {
    auto replies = Pipeline({command});
    if (!replies) return std::nullopt;
    return std::move(replies->front());
}

std::optional<std::vector<RedisValue>> RedisClient::Bulk(const std::vector<RedisCommand>& commands) {
    auto context = Borrow();
    if (!context) return std::nullopt;
    Commands pointers;
    for (const RedisCommand& command : commands) pointers.push_back(&command);
    std::vector<RedisValue> replies;
    // On failure the context is destroyed on return instead of going back to the pool.
    if (!Exchange(*context, pointers, replies)) return std::nullopt;
    GiveBack(std::move(context));
    return replies;
}

std::string RedisClient::Script(const std::string& text) {
    std::array<unsigned char, SHA_DIGEST_LENGTH> digest{};
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    std::string hex;
    for (const unsigned char byte : digest) {
        constexpr const char* Digits = "0123456789abcdef";
        // Lowercase hex, high half first, as Redis writes its script digests: byte 0xAF gives
        // "af".
        hex += Digits[byte >> 4];
        hex += Digits[byte & 15];
    }
    std::unique_lock lock(scriptMutex);
    scripts.emplace(hex, text);
    return hex;
}

}  // namespace server
