#pragma once
// The daily check-in: the reward list with the user's claim history, claims, and the
// start/level record.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "server/Reply.h"
#include "server/RewardTable.h"
#include "server/ServerStore.h"
#include "server/TokenBook.h"
#include "server/Validation.h"

namespace server {

class SignService {
public:
    // rewards is empty when the table could not be read: the list then answers code 500.
    SignService(ServerStore& store, TokenBook& tokens, std::optional<RewardTable> rewards,
                std::function<int64_t()> nowMs);

    // GET /sign/rewardlist: user_id. "result" holds the history and the table, and comes last.
    Reply RewardList(const Fields& fields);
    // GET /sign/getreward: user_id, reward_id; needs the user's token.
    Reply GetReward(const Fields& fields, const std::string& token);
    // POST /sign/record: user_id, get_start, get_level; needs the user's token.
    Reply SetRecord(const Fields& fields, const std::string& token);
    // GET /sign/get_record: user_id.
    Reply GetRecord(const Fields& fields);

private:
    bool UserExists(int64_t userId);

    ServerStore& store;
    TokenBook& tokens;
    std::optional<RewardTable> rewards;
    std::function<int64_t()> nowMs;
    std::mutex claimMutex;  // a claim reads and rewrites the history
};

}  // namespace server
