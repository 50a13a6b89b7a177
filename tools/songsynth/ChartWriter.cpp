/*
 * Turns one chart into the JSON text the game reads, laid out by hand so that each note row stays
 * on its own line, while strings still pass through the JSON library for quoting and escaping.
 */
#include "tools/songsynth/ChartWriter.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace songsynth {

std::string NumberText(double value) {
    // A whole value such as 1500.0 becomes 1500, while 0.5 goes to the JSON library and stays 0.5;
    // the bound keeps the cast inside the range of long long.
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return nlohmann::json(value).dump();
}

std::string ChartJson(const Song& song, const Chart& chart) {
    using nlohmann::json;
    std::string out = "{\"song\": {\n";
    out += "  \"name\": " + json(song.name).dump() + ",\n";
    out += "  \"artist\": " + json(song.artist).dump() + ",\n";
    out += "  \"bpm\": " + std::to_string(chart.bpm) + ",\n";
    out += "  \"time\": " + NumberText(std::round(chart.time * 1000.0) / 1000.0) + ",\n";
    out += "  \"difficulty\": " + json(chart.difficulty).dump() + ",\n";
    out += "  \"noteList\": [";
    for (size_t i = 0; i < chart.notes.size(); ++i) {
        const ChartNote& n = chart.notes[i];
        out += i == 0 ? "\n" : ",\n";
        out += "    [" + NumberText(n.timeMs) + ", " + std::to_string(n.lane) + ", " +
               std::to_string(n.type) + ", " + NumberText(n.length) + "]";
    }
    out += chart.notes.empty() ? "]\n" : "\n  ]\n";
    out += "}}\n";
    return out;
}

}  // namespace songsynth
