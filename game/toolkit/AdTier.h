#pragma once
// The three rungs of each ad kind's unit ladder, tried from HIGH down to LOW.

namespace TavrentTools {

enum class BannerType { HIGH = 0, MID = 1, LOW = 2 };
enum class InterType { HIGH = 0, MID = 1, LOW = 2 };
enum class RewardType { HIGH = 0, MID = 1, LOW = 2 };

}  // namespace TavrentTools
