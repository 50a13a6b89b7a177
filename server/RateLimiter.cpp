#include "server/RateLimiter.h"

#include <algorithm>

namespace server {

namespace {

constexpr int64_t TokenUnits = 3'600'000;
// An empty bucket is full again after an hour.
constexpr int64_t RefillMs = TokenUnits;
// Buckets forgotten per call at most: more than one, so that forgetting outpaces new addresses.
constexpr int ForgetSteps = 2;

}  // namespace

RateLimiter::RateLimiter(int64_t rate, std::function<int64_t()> clock)
    : perHour(rate), capacity(rate * TokenUnits), nowMs(std::move(clock)) {}

bool RateLimiter::Take(const std::string& address) {
    std::lock_guard lock(mutex);
    Bucket& bucket = Refilled(address, nowMs());
    if (bucket.units < TokenUnits) return false;
    bucket.units -= TokenUnits;
    return true;
}

void RateLimiter::Give(const std::string& address) {
    std::lock_guard lock(mutex);
    Bucket& bucket = Refilled(address, nowMs());
    bucket.units = std::min(capacity, bucket.units + TokenUnits);
}

size_t RateLimiter::Tracked() {
    std::lock_guard lock(mutex);
    return buckets.size();
}

RateLimiter::Bucket& RateLimiter::Refilled(const std::string& address, int64_t now) {
    ForgetOldest(now);
    const auto [it, added] = buckets.try_emplace(address, Bucket{capacity, now, {}});
    Bucket& bucket = it->second;
    if (added) {
        bucket.age = byAge.insert(byAge.end(), address);
        return bucket;
    }
    if (now > bucket.updatedMs) {
        // Capped before multiplying, so that a long pause cannot overflow.
        const int64_t elapsed = std::min(now - bucket.updatedMs, RefillMs);
        bucket.units = std::min(capacity, bucket.units + elapsed * perHour);
        bucket.updatedMs = now;
    }
    byAge.splice(byAge.end(), byAge, bucket.age);
    return bucket;
}

void RateLimiter::ForgetOldest(int64_t now) {
    for (int step = 0; step < ForgetSteps && !byAge.empty(); ++step) {
        const auto oldest = buckets.find(byAge.front());
        const bool full = now - oldest->second.updatedMs >= RefillMs;
        if (!full && buckets.size() < MaxTracked) return;
        buckets.erase(oldest);
        byAge.pop_front();
    }
}

}  // namespace server
