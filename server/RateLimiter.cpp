#include "server/RateLimiter.h"

#include <algorithm>

namespace server {

namespace {

// Beyond this many addresses, full buckets (which say nothing a new one would not) are dropped.
constexpr size_t PruneAt = 100'000;

}  // namespace

RateLimiter::RateLimiter(int64_t perHour, std::function<int64_t()> clock)
    : capacity(static_cast<double>(perHour)), perMs(static_cast<double>(perHour) / 3'600'000.0),
      nowMs(std::move(clock)) {}

bool RateLimiter::Allows(const std::string& address) {
    std::lock_guard lock(mutex);
    return Refilled(address, nowMs()).tokens >= 1;
}

bool RateLimiter::Take(const std::string& address) {
    std::lock_guard lock(mutex);
    Bucket& bucket = Refilled(address, nowMs());
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

RateLimiter::Bucket& RateLimiter::Refilled(const std::string& address, int64_t now) {
    if (buckets.size() >= PruneAt) DropFullBuckets(now);
    const auto [it, added] = buckets.try_emplace(address, Bucket{capacity, now});
    Bucket& bucket = it->second;
    if (!added && now > bucket.updatedMs) {
        bucket.tokens = std::min(capacity, bucket.tokens + static_cast<double>(now - bucket.updatedMs) * perMs);
        bucket.updatedMs = now;
    }
    return bucket;
}

void RateLimiter::DropFullBuckets(int64_t now) {
    std::erase_if(buckets, [&](const auto& entry) {
        const Bucket& b = entry.second;
        return b.tokens + static_cast<double>(now - b.updatedMs) * perMs >= capacity;
    });
}

}  // namespace server
