#pragma once
// The 14 daily check-in rewards, read from a JSON file in the static folder and checked so
// that the reward list can be written in the exact text shape the client takes apart.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct RewardEntry {
    int64_t id = 0;           // 1 to 14
    std::string reward;       // "type,number"
    std::string detail;       // plain text
    std::string extraReward;  // "type,number,time" triples separated by ";"
};

class RewardTable {
public:
    inline static constexpr int64_t Count = 14;

    // Reads {"rewards":[{"id":..,"reward":..,"detail":..,"extra_reward":..},...]}; nullopt (with a
    // log line naming the fault) unless it holds ids 1 to 14 once each with well-formed texts.
    static std::optional<RewardTable> Load(const std::filesystem::path& file);
    // The same from the file's text; the fault in words when it is refused.
    static std::optional<RewardTable> Parse(const std::string& text, std::string& fault);

    // The entries in id order.
    const std::vector<RewardEntry>& Entries() const { return entries; }
    const RewardEntry* Find(int64_t id) const;

private:
    std::vector<RewardEntry> entries;
};

}  // namespace server
