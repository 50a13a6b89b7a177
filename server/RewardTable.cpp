/*
 * Reads the whole reward file, checks each entry's members and text shapes, then sorts the entries
 * by id and checks that the ids run without a gap. One fault refuses the whole table, and its
 * wording travels up from ReadEntry through Parse to the log line in Load. Because of the id
 * check, Find can turn an id straight into a position.
 */
#include "server/RewardTable.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>

#include "server/ServerLog.h"

namespace server {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Groups of 1 to 9 digit numbers: size numbers within a group separated by ",", groups by
// ";" (when several are allowed). A single loop over the text: tables may be long.
bool IsNumberGroups(std::string_view text, int size, bool several) {
    int numbersInGroup = 0;
    int digits = 0;
    // Runs one step past the last character, so that the end of the text closes the last number
    // and group as a separator would.
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && IsDigit(text[i])) {
            // Nine digits at most keep each number within a 32-bit integer.
            if (++digits > 9) return false;
            continue;
        }
        // A separator or the end with no digits before it: this refuses empty text, "1,,2" and a
        // trailing "," or ";".
        if (digits == 0) return false;
        digits = 0;
        ++numbersInGroup;
        if (end || text[i] == ';') {
            // For size 3, "1,2,3;4,5,6" passes with two full groups, while "1,2;3,4,5" fails at
            // the ";" with only two numbers counted.
            if (numbersInGroup != size || (!end && !several)) return false;
            numbersInGroup = 0;
        } else if (text[i] != ',' || numbersInGroup >= size) {
            return false;
        }
    }
    return true;
}

bool IsDetail(std::string_view text) {
    // Empty text passes. The length is in bytes, and letters outside ASCII are refused.
    return text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) ||
                      std::string_view(" .,:!'-").find(c) != std::string_view::npos;
           });
}

// The entry, or the fault with it in words.
std::optional<RewardEntry> ReadEntry(const nlohmann::json& item, std::string& fault) {
    if (!item.is_object()) {
        fault = "is not an object";
        return std::nullopt;
    }
    const auto id = item.find("id");
    // A number written as 1.0 is a float to the JSON library and is refused, as is "1" in quotes.
    if (id == item.end() || !id->is_number_integer()) {
        fault = "has no integer \"id\"";
        return std::nullopt;
    }
    for (const char* name : {"reward", "detail", "extra_reward"}) {
        const auto member = item.find(name);
        if (member == item.end() || !member->is_string()) {
            fault = std::string("has no text \"") + name + "\"";
            return std::nullopt;
        }
    }
    // item is const, so [] must not meet a missing key; the loop above has made sure of all three.
    RewardEntry entry{id->get<int64_t>(), item["reward"].get<std::string>(),
                      item["detail"].get<std::string>(), item["extra_reward"].get<std::string>()};
    if (!IsNumberGroups(entry.reward, 2, false)) {
        fault = "\"reward\" is not two numbers separated by a comma";
    } else if (!IsNumberGroups(entry.extraReward, 3, true)) {
        fault = "\"extra_reward\" is not triples of numbers separated by \";\"";
    } else if (!IsDetail(entry.detail)) {
        fault = "\"detail\" is longer than 64 characters or holds other than letters, digits and \" .,:!'-\"";
    } else {
        return entry;
    }
    return std::nullopt;
}

}  // namespace

std::optional<RewardTable> RewardTable::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Stands if the file does not open; otherwise Parse sets its own wording when it refuses the
    // text.
    std::string fault = "cannot read it";
    std::optional<RewardTable> table;
    if (in)
        table =
            Parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), fault);
    if (!table) LogLine("fourbeat-server: reward table " + file.string() + " refused: " + fault);
    return table;
}

std::optional<RewardTable> RewardTable::Parse(const std::string& text, std::string& fault) {
    // The last argument turns exceptions off: malformed JSON yields a discarded value, tested
    // next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("rewards") || !doc["rewards"].is_array()) {
        fault = "no \"rewards\" array";
        return std::nullopt;
    }
    RewardTable table;
    for (size_t i = 0; i < doc["rewards"].size(); ++i) {
        std::string why;
        auto entry = ReadEntry(doc["rewards"][i], why);
        if (!entry) {
            // Entries are counted from 1 in file order, which need not be their id.
            fault = "entry " + std::to_string(i + 1) + " " + why;
            return std::nullopt;
        }
        table.entries.push_back(std::move(*entry));
    }
    std::sort(table.entries.begin(), table.entries.end(),
              [](const RewardEntry& a, const RewardEntry& b) { return a.id < b.id; });
    bool idsOk = table.entries.size() == Count;
    // With exactly 14 sorted entries, matching each id to its position rules out both gaps and
    // repeats: 1, 2, 2 fails at the third.
    for (size_t i = 0; idsOk && i < table.entries.size(); ++i) idsOk = table.entries[i].id == int64_t(i) + 1;
    if (!idsOk) {
        fault = "ids must be 1 to 14, each once";
        return std::nullopt;
    }
    return table;
}

// Gives nullptr for an id outside the table. The pointer leads into the table's own vector, so it
// must not outlive the table.
const RewardEntry* RewardTable::Find(int64_t id) const {
    if (id < 1 || id > int64_t(entries.size())) return nullptr;
    return &entries[static_cast<size_t>(id - 1)];
}

}  // namespace server
