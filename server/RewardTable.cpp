#include "server/RewardTable.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "server/ServerLog.h"

namespace server {

namespace {

bool Fails(const std::filesystem::path& file, const std::string& why) {
    LogLine("fourbeat-server: reward table " + file.string() + " not usable: " + why);
    return false;
}

bool ReadEntry(const nlohmann::json& item, RewardEntry& entry) {
    static const std::regex rewardShape(R"(\d{1,9},\d{1,9})");
    static const std::regex extraShape(R"(\d{1,9},\d{1,9},\d{1,9}(;\d{1,9},\d{1,9},\d{1,9})*)");
    static const std::regex detailShape(R"([A-Za-z0-9 .,:!'-]{0,64})");
    if (!item.is_object()) return false;
    const auto id = item.find("id");
    const auto reward = item.find("reward");
    const auto detail = item.find("detail");
    const auto extra = item.find("extra_reward");
    if (id == item.end() || !id->is_number_integer() || reward == item.end() || !reward->is_string() ||
        detail == item.end() || !detail->is_string() || extra == item.end() || !extra->is_string()) {
        return false;
    }
    entry = RewardEntry{id->get<int64_t>(), reward->get<std::string>(), detail->get<std::string>(),
                        extra->get<std::string>()};
    return std::regex_match(entry.reward, rewardShape) && std::regex_match(entry.extraReward, extraShape) &&
           std::regex_match(entry.detail, detailShape);
}

}  // namespace

std::optional<RewardTable> RewardTable::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Fails(file, "cannot read it");
        return std::nullopt;
    }
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("rewards") || !doc["rewards"].is_array()) {
        Fails(file, "no \"rewards\" array");
        return std::nullopt;
    }
    RewardTable table;
    for (const auto& item : doc["rewards"]) {
        RewardEntry entry;
        if (!ReadEntry(item, entry)) {
            Fails(file, "an entry is malformed");
            return std::nullopt;
        }
        table.entries.push_back(entry);
    }
    std::sort(table.entries.begin(), table.entries.end(),
              [](const RewardEntry& a, const RewardEntry& b) { return a.id < b.id; });
    bool idsOk = table.entries.size() == Count;
    for (size_t i = 0; idsOk && i < table.entries.size(); ++i) idsOk = table.entries[i].id == int64_t(i) + 1;
    if (!idsOk) {
        Fails(file, "ids must be 1 to 14, each once");
        return std::nullopt;
    }
    return table;
}

const RewardEntry* RewardTable::Find(int64_t id) const {
    if (id < 1 || id > int64_t(entries.size())) return nullptr;
    return &entries[static_cast<size_t>(id - 1)];
}

}  // namespace server
