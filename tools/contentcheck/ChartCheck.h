#pragma once
// Checks one chart text: every row readable, lanes and types valid, times sorted and inside
// the play, holds clear of the next note in their lane.

#include <string>
#include <vector>

namespace contentcheck {

struct ChartFacts {
    double time = 0;         // the chart's play length in seconds (0 when unreadable)
    std::string difficulty;  // its "difficulty" text, which sets the score multiplier
    int notes = 0;
};

// Appends one message per problem, each starting with name.
ChartFacts CheckChart(const std::string& name, const std::string& text, std::vector<std::string>& problems);

}  // namespace contentcheck
