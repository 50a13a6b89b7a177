#pragma once
// What a rewarded ad pays when it was watched long enough.

#include <string>

namespace engine {

struct AdReward {
    std::string type;   // the reward's name at the network, e.g. "coins"
    double amount = 0;  // how many
};

}  // namespace engine
