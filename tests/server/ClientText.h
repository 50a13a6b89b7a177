#pragma once
// The game client's raw-text handling of replies, step by step, so that tests read replies
// exactly the way the client will.

#include <string>
#include <vector>

namespace server_test {

// Every occurrence of from in text replaced by to.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);
// text split at every '@'.
std::vector<std::string> SplitAt(const std::string& text);

// Device account: after the first data":{, cut at "user_name", the piece after the first colon
// (up to a further colon), without double quotes and commas.
std::string ExtractAccountId(const std::string& reply);
// Reward list: drop the first and last character, ,"result": -> @, second piece.
std::string ExtractResult(const std::string& reply);
// Reward entries of the result text: ":[" and "]," -> @, second piece, "},{" -> "}@{", split.
std::vector<std::string> ExtractRewardEntries(const std::string& result);
// Ranking rows: drop "[" and "]", "}," -> "}@", split.
std::vector<std::string> SplitRows(const std::string& data);

}  // namespace server_test
