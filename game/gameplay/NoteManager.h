#pragma once
// The note scheduler of one play. This part holds the chart: four parallel lists,
// the tempo and the song length, read from "/Chart/{chartFileName}.json".

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/services/Random.h"

class NoteManager : public engine::Component {
public:
    static NoteManager* instance;  // the scheduler of the running game scene

    NoteManager() = default;
    ~NoteManager() override;

    // Becomes instance and starts reading the chart.
    void Start() override;

    float SongBpm() const { return songBpm; }

    // Fills the chart from a chart document and hands DiffTimes and NoteCount to the
    // scoreboard. Malformed rows are left out with a log line; the rest is played.
    void parseJsonData(std::string_view json);
    // Lane 0 ("any lane") draws from this source; seeded from the system otherwise.
    void SeedLaneRandom(std::uint64_t seed) { laneRandom.Seed(seed); }

    // ---- The chart, entry i of each list describing note i ----
    std::vector<float> songTimeList;    // note time, milliseconds from the track start
    std::vector<int> noteTimeList;      // the LANE of each note, 1 to 4
    std::vector<int> noteTypeList;      // 1 tap, 2 flick, 3 and 4 hold, others as tap
    std::vector<float> noteLengthList;  // hold length in beats
    float songTime = 0;                 // play length in seconds on the track clock

private:
    // Fetches the chart of PlayerLocalData::chartFileName by URL, then parses it.
    engine::Routine getSongJson();

    float songBpm = 132;
    engine::Random laneRandom;
};
