/*
 * Answers the daily check-in requests and the ones that save and read a user's level record. Each
 * handler checks its fields first, then the token for writes or the user's existence for reads,
 * and only then uses the stored record. A missing record is read as a default one, so new users
 * need no setup. Ids, times and counts are sent as text, not as JSON numbers.
 */
#include "server/SignService.h"

#include <nlohmann/json.hpp>

namespace server {

namespace {

// The last id of the first week, and also the distance from a day in it to the same day of the
// second.
constexpr int64_t Week = RewardTable::Count / 2;

// A time never recorded becomes an empty text, which stays distinct from "0".
std::string TimeText(const std::optional<int64_t>& ms) {
    return ms ? std::to_string(*ms) : std::string();
}

}  // namespace

// The table may be absent: the two reward handlers then answer 500, while the level records still
// work. The clock must give Unix milliseconds, the unit of SignRecord.
SignService::SignService(ServerStore& s, TokenBook& t, std::optional<RewardTable> table,
                         std::function<int64_t()> clock)
    : store(s), tokens(t), rewards(std::move(table)), nowMs(std::move(clock)) {}

Reply SignService::RewardList(const Fields& fields) {
    const auto userId = UserIdField(fields, "user_id");
    if (!userId) return Failure(400, "bad request");
    if (!rewards) return Failure(500, "reward table unavailable");
    if (!UserExists(*userId)) return Failure(404, "no such user");
    const SignRecord sign = store.FindSign(*userId).value_or(SignRecord{});

    // The client cuts this text apart: the reward array must be the only ":[" ... "]," in
    // "result", followed by a further member, entries back to back.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const RewardEntry& entry : rewards->Entries()) {
        nlohmann::ordered_json item;
        item["id"] = entry.id;
        item["reward"] = entry.reward;
        item["detail"] = entry.detail;
        item["extra_reward"] = entry.extraReward;
        list.push_back(item);
    }
    // The ordered type keeps members as inserted. Sorted by name, reward_list would come last and
    // lose the member that has to follow it.
    nlohmann::ordered_json result;
    result["last_reward"] = std::to_string(sign.lastReward);
    result["last_time"] = TimeText(sign.lastTime);
    result["last_time_before"] = TimeText(sign.lastTimeBefore);
    result["reward_list"] = list;
    result["now_time"] = std::to_string(nowMs());
    return Success(nullptr, result);
}

Reply SignService::GetReward(const Fields& fields, const std::string& token) {
    const auto userId = UserIdField(fields, "user_id");
    const auto rewardId = IntegerField(fields, "reward_id", 1, RewardTable::Count);
    if (!userId || !rewardId) return Failure(400, "bad request");
    if (!tokens.Belongs(*userId, token)) return Failure(401, "unauthorized");
    if (!rewards) return Failure(500, "reward table unavailable");

    // Held from the read to the write, so that two claims at once cannot both build on the same
    // previous record. Requests already refused above never wait for it.
    std::lock_guard lock(claimMutex);
    const SignRecord previous = store.FindSign(*userId).value_or(SignRecord{});
    // The client counts seven days on the device and takes the week from "last_reward"
    // alone: ids 1 to 7 in the first week, 8 to 14 in the second. After a finished first
    // week it asks for day 1 again, and that claim opens the second week.
    const int64_t recorded = previous.lastReward == Week && *rewardId <= Week ? *rewardId + Week : *rewardId;
    // The old last time moves back one place: a first claim at 1000 stores 1000 and nothing, a
    // second at 2000 stores 2000 and 1000.
    const SignRecord next{recorded, nowMs(), previous.lastTime};
    if (!store.SaveSign(*userId, next)) return Failure(500, "server error");
    nlohmann::ordered_json data;
    data["reward_id"] = std::to_string(recorded);
    // The id stays within 1 to Count, as Week is added only to ids up to Week. The table must have
    // an entry for each of them.
    data["reward"] = rewards->Find(recorded)->reward;
    data["last_time"] = TimeText(next.lastTime);
    return Success(data);
}

Reply SignService::SetRecord(const Fields& fields, const std::string& token) {
    const auto userId = UserIdField(fields, "user_id");
    const auto startValue = IntegerField(fields, "get_start", 0, MaxCount);
    const auto levelValue = IntegerField(fields, "get_level", 0, MaxCount);
    if (!userId || !startValue || !levelValue) return Failure(400, "bad request");
    if (!tokens.Belongs(*userId, token)) return Failure(401, "unauthorized");
    // Replaces both values together, whether they are higher or lower than before.
    if (!store.SaveLevel(*userId, LevelRecord{*startValue, *levelValue})) return Failure(500, "server error");
    nlohmann::ordered_json data;
    data["user_id"] = std::to_string(*userId);
    data["get_start"] = std::to_string(*startValue);
    data["get_level"] = std::to_string(*levelValue);
    return Success(data);
}

Reply SignService::GetRecord(const Fields& fields) {
    const auto userId = UserIdField(fields, "user_id");
    if (!userId) return Failure(400, "bad request");
    // Keeps an unknown user, who gets 404, apart from a known one without a record, who gets
    // zeros.
    if (!UserExists(*userId)) return Failure(404, "no such user");
    const LevelRecord level = store.FindLevel(*userId).value_or(LevelRecord{});
    nlohmann::ordered_json data;
    data["user_id"] = std::to_string(*userId);
    data["get_start"] = std::to_string(level.getStart);
    data["get_level"] = std::to_string(level.getLevel);
    return Success(data);
}

bool SignService::UserExists(int64_t userId) {
    return !store.FindUsers({userId}).empty();
}

}  // namespace server
