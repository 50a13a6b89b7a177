#pragma once
// Token buckets per client address: each holds up to perHour tokens and regains them evenly
// over an hour; an address with an empty bucket is refused. A bucket left alone for an hour is
// full again, so it is forgotten then: each call forgets at most a couple, in the order the
// buckets were last touched, and costs the same however many addresses are tracked.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "server/RedisClient.h"

namespace server {

class RateLimiter {
public:
    // At most this many addresses are tracked; beyond it the least recently seen is forgotten.
    static constexpr size_t MaxTracked = 1'000'000;

    // With shared set, the buckets live in that Redis under name, so that every server on it
    // counts against the same ones; while it cannot be reached, this server's own count.
    RateLimiter(int64_t perHour, std::function<int64_t()> nowMs, RedisClient* shared = nullptr,
                std::string name = {});

    // Takes a token; false (and nothing taken) when the bucket is empty.
    bool Take(const std::string& address);
    // Gives back a token taken for an attempt that turned out not to count.
    void Give(const std::string& address);
    // How many addresses are tracked in this server's memory now.
    size_t Tracked();

private:
    // Tokens are counted in units of 1/3,600,000 so that the refill is exact: each millisecond
    // adds perHour units, and a token is 3,600,000 of them.
    struct Bucket {
        int64_t units = 0;
        int64_t updatedMs = 0;
        std::list<std::string>::iterator age;  // its place in byAge
    };

    // The address's bucket, refilled up to now and marked as the latest touched; the lock is
    // held.
    Bucket& Refilled(const std::string& address, int64_t now);
    void ForgetOldest(int64_t now);
    // The shared bucket's answer to a take or give; nullopt when Redis cannot be reached.
    std::optional<bool> Shared(const std::string& address, bool take);

    const int64_t perHour;
    const int64_t capacity;  // in units
    std::function<int64_t()> nowMs;
    RedisClient* shared;
    const std::string bucketScript;  // its digest in shared
    const std::string name;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
    std::list<std::string> byAge;  // addresses, the least recently touched first
};

}  // namespace server
