/*
 * Limits how often each address may act, with one token bucket per address that holds at most an
 * hour's allowance. Take and Give first try the bucket in Redis through Shared, and turn to this
 * process's own buckets, under the mutex, when that gives no usable answer. The two sets of
 * buckets are never reconciled. In memory, a map finds the bucket and a list keeps the addresses
 * in order of last use, so that forgetting starts at the front.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace server {

namespace {

// One token in units, so that each elapsed millisecond adds exactly perHour units in whole
// numbers. At 60 per hour, 60 units a millisecond make a token in 60,000 ms.
constexpr int64_t TokenUnits = 3'600'000;
// An empty bucket is full again after an hour.
constexpr int64_t RefillMs = TokenUnits;
// Buckets forgotten per call at most: more than one, so that forgetting outpaces new addresses.
constexpr int ForgetSteps = 2;

// KEYS: the bucket. ARGV: now, per hour, capacity, "take" or "give". The same arithmetic as
// in memory; a bucket untouched for an hour is full, so it expires then.
const char* const BucketScript = R"lua(
local now = tonumber(ARGV[1])
local perHour = tonumber(ARGV[2])
local capacity = tonumber(ARGV[3])
local units = tonumber(redis.call('HGET', KEYS[1], 'units') or capacity)
local updated = tonumber(redis.call('HGET', KEYS[1], 'updated') or now)
if now > updated then
  units = math.min(capacity, units + math.min(now - updated, 3600000) * perHour)
  updated = now
end
local taken = 1
if ARGV[4] == 'take' then
  if units < 3600000 then taken = 0 else units = units - 3600000 end
else
  units = math.min(capacity, units + 3600000)
end
redis.call('HSET', KEYS[1], 'units', string.format('%.0f', units), 'updated', string.format('%.0f', updated))
redis.call('PEXPIRE', KEYS[1], 3600000)
return taken
)lua";

}  // namespace

RateLimiter::RateLimiter(int64_t rate, std::function<int64_t()> clock, RedisClient* redis,
                         std::string bucketName)
    : perHour(rate),
      capacity(rate * TokenUnits),
      nowMs(std::move(clock)),
      shared(redis),
      bucketScript(redis ? redis->Script(BucketScript) : std::string()),
      name(std::move(bucketName)) {}

std::optional<bool> RateLimiter::Shared(const std::string& address, bool take) {
    if (!shared) return std::nullopt;
    const auto reply = shared->Run({"EVALSHA", bucketScript, "1", "fourbeat:limit:" + name + ":" + address,
                                    std::to_string(nowMs()), std::to_string(perHour),
                                    std::to_string(capacity), take ? "take" : "give"});
    // An error reply counts as no answer too, and the caller then decides from memory.
    if (!reply || reply->type != RedisValue::Type::Integer) return std::nullopt;
    return reply->integer == 1;
}

bool RateLimiter::Take(const std::string& address) {
    // Tests whether there was an answer, not what it was: a shared refusal is final.
    if (const auto taken = Shared(address, true)) return *taken;
    std::lock_guard lock(mutex);
    Bucket& bucket = Refilled(address, nowMs());
    if (bucket.units < TokenUnits) return false;
    bucket.units -= TokenUnits;
    return true;
}

void RateLimiter::Give(const std::string& address) {
    if (Shared(address, false)) return;
    std::lock_guard lock(mutex);
    Bucket& bucket = Refilled(address, nowMs());
    bucket.units = std::min(capacity, bucket.units + TokenUnits);
}

size_t RateLimiter::Tracked() {
    std::lock_guard lock(mutex);
    return buckets.size();
}

// The caller holds the mutex, also while it uses the returned reference.
RateLimiter::Bucket& RateLimiter::Refilled(const std::string& address, int64_t now) {
    // Runs before the lookup, so it cannot erase the bucket about to be returned.
    ForgetOldest(now);
    const auto [it, added] = buckets.try_emplace(address, Bucket{capacity, now, {}});
    Bucket& bucket = it->second;
    if (added) {
        bucket.age = byAge.insert(byAge.end(), address);
        return bucket;
    }
    // A clock that stands still or steps back adds nothing and leaves updatedMs alone.
    if (now > bucket.updatedMs) {
        // Capped before multiplying, so that a long pause cannot overflow.
        const int64_t elapsed = std::min(now - bucket.updatedMs, RefillMs);
        bucket.units = std::min(capacity, bucket.units + elapsed * perHour);
        bucket.updatedMs = now;
    }
    // Splicing moves the node without invalidating bucket.age.
    byAge.splice(byAge.end(), byAge, bucket.age);
    return bucket;
}

void RateLimiter::ForgetOldest(int64_t now) {
    for (int step = 0; step < ForgetSteps && !byAge.empty(); ++step) {
        const auto oldest = buckets.find(byAge.front());
        const bool full = now - oldest->second.updatedMs >= RefillMs;
        // Below MaxTracked only full buckets go, which loses nothing, since a new one starts full.
        // At the limit the least recently used goes regardless, to bound memory.
        if (!full && buckets.size() < MaxTracked) return;
        buckets.erase(oldest);
        byAge.pop_front();
    }
}

}  // namespace server
