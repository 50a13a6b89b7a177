/*
 * Creates a bucket on an address's first request and refills it only when it is next looked at, so
 * no timer is needed. Both public calls read the clock and use the bucket under one mutex.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace server {

namespace {

// Beyond this many addresses, full buckets (which say nothing a new one would not) are dropped.
constexpr size_t PruneAt = 100'000;
constexpr int64_t TokenUnits = 3'600'000;

}  // namespace

RateLimiter::RateLimiter(int64_t rate, std::function<int64_t()> clock)
    : perHour(rate), capacity(rate * TokenUnits), nowMs(std::move(clock)) {}

bool RateLimiter::Allows(const std::string& address) {
    std::lock_guard lock(mutex);
    return Refilled(address, nowMs()).units >= TokenUnits;
}

bool RateLimiter::Take(const std::string& address) {
    std::lock_guard lock(mutex);
    Bucket& bucket = Refilled(address, nowMs());
    if (bucket.units < TokenUnits) return false;
    bucket.units -= TokenUnits;
    return true;
}

RateLimiter::Bucket& RateLimiter::Refilled(const std::string& address, int64_t now) {
    // Pruning comes before the lookup, so the bucket returned cannot be one just dropped.
    if (buckets.size() >= PruneAt) DropFullBuckets(now);
    const auto [it, added] = buckets.try_emplace(address, Bucket{capacity, now});
    Bucket& bucket = it->second;
    if (!added && now > bucket.updatedMs) {
        // Capped before multiplying, so that a long pause cannot overflow.
        const int64_t elapsed = std::min(now - bucket.updatedMs, TokenUnits);
        // With 10 tokens an hour, six minutes add 360,000 * 10 = 3,600,000 units, one token. A
        // clock that steps back adds nothing.
        bucket.units = std::min(capacity, bucket.units + elapsed * perHour);
        bucket.updatedMs = now;
    }
    return bucket;
}

void RateLimiter::DropFullBuckets(int64_t now) {
    std::erase_if(buckets, [&](const auto& entry) {
        const Bucket& b = entry.second;
        return b.units + std::min(now - b.updatedMs, TokenUnits) * perHour >= capacity;
    });
}

}  // namespace server
