/*
 * Feeds reward tables to RewardTable::Parse as JSON text and checks what it accepts and which
 * fault it reports. TableWith builds a valid table with a single member changed, so a refusal can
 * be traced to that member.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "server/RewardTable.h"

namespace {

// Fourteen well-formed entries with one member of entry `which` (1-based) replaced.
std::string TableWith(int which, const std::string& member, const nlohmann::json& value) {
    nlohmann::json rewards = nlohmann::json::array();
    for (int id = 1; id <= 14; ++id) {
        nlohmann::json entry = {
            {"id", id}, {"reward", "1,200"}, {"detail", "Day"}, {"extra_reward", "1,200,0"}};
        // The value is JSON rather than text so that a case can also give a member the wrong type,
        // such as a number for "reward".
        if (id == which) entry[member] = value;
        rewards.push_back(entry);
    }
    return nlohmann::json{{"rewards", rewards}}.dump();
}

TEST(RewardTable, LongExtraRewardsLoadWithoutRecursion) {
    // Makes 10,000 triples, 5 + 9,999 * 6 = 59,999 characters. A parser that recursed for each
    // character or triple could run out of stack on a text this long.
    std::string triples = "1,2,3";
    for (int i = 1; i < 10'000; ++i) triples += ";1,2,3";
    std::string fault;
    const auto table = server::RewardTable::Parse(TableWith(7, "extra_reward", triples), fault);
    ASSERT_TRUE(table) << fault;
    EXPECT_EQ(table->Find(7)->extraReward.size(), triples.size());
}

TEST(RewardTable, ABadTableIsRefusedWithItsFaultNamed) {
    struct Case {
        const char* member;
        nlohmann::json value;
        const char* fault;
    };
    // Each fault is a fragment to be found in the message, not the whole of it. Setting entry 3's
    // id to 2 makes the ids run 1, 2, 2, 4, so one is repeated and 3 is absent. The triples cases
    // cover a short triple, a trailing or doubled separator, a ten-digit number and empty text.
    const Case cases[] = {
        {"reward", "1,200,3", "entry 3 \"reward\" is not two numbers"},
        {"reward", "1;200", "entry 3 \"reward\" is not two numbers"},
        {"reward", "1,", "entry 3 \"reward\""},
        {"reward", 5, "entry 3 has no text \"reward\""},
        {"extra_reward", "1,2", "entry 3 \"extra_reward\" is not triples"},
        {"extra_reward", "1,2,3;", "entry 3 \"extra_reward\" is not triples"},
        {"extra_reward", "1,2,3;;4,5,6", "entry 3 \"extra_reward\" is not triples"},
        {"extra_reward", "1,2,1234567890", "entry 3 \"extra_reward\" is not triples"},
        {"extra_reward", "", "entry 3 \"extra_reward\" is not triples"},
        {"detail", "a\"b", "entry 3 \"detail\""},
        {"detail", std::string(65, 'a'), "entry 3 \"detail\""},
        {"id", 2, "ids must be 1 to 14, each once"},
        {"id", "3", "entry 3 has no integer \"id\""},
    };
    for (const Case& c : cases) {
        std::string fault;
        EXPECT_FALSE(server::RewardTable::Parse(TableWith(3, c.member, c.value), fault)) << c.member;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.member << ": " << fault;
    }
    std::string fault;
    EXPECT_FALSE(server::RewardTable::Parse("{\"rewards\": 3}", fault));
    EXPECT_EQ(fault, "no \"rewards\" array");
    // A valid replacement in the same entry must load, which shows that the refusals above come
    // from the values and not from how TableWith builds the table.
    EXPECT_TRUE(server::RewardTable::Parse(TableWith(3, "extra_reward", "1,2,3;4,5,6"), fault)) << fault;
}

}  // namespace
