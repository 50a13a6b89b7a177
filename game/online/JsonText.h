#pragma once
// Members of a decoded JSON object read as text, as the game's flat records carry them.

#include <nlohmann/json_fwd.hpp>
#include <string>

class JsonText {
public:
    JsonText() = delete;

    // A text member as it is; a number or true/false as its JSON text; empty when absent or null.
    static std::string Member(const nlohmann::json& object, const char* member);
};
