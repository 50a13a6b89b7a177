#pragma once
// Token buckets per client address: each holds up to perHour tokens and regains them evenly
// over an hour; an address with an empty bucket is refused.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
public:
    RateLimiter(int64_t perHour, std::function<int64_t()> nowMs);

    // True when the address has a token left; it is not taken.
    bool Allows(const std::string& address);
    // Takes a token; false (and nothing taken) when the bucket is empty.
    bool Take(const std::string& address);

private:
    // Tokens are counted in units of 1/3,600,000 so that the refill is exact: each millisecond
    // adds perHour units, and a token is 3,600,000 of them.
    struct Bucket {
        int64_t units = 0;
        int64_t updatedMs = 0;
    };

    // The address's bucket, refilled up to now; the lock is held.
    Bucket& Refilled(const std::string& address, int64_t now);
    void DropFullBuckets(int64_t now);

    const int64_t perHour;
    const int64_t capacity;  // in units
    std::function<int64_t()> nowMs;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
};

}  // namespace server
