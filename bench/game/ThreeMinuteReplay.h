#pragma once
// A replay of a 3-minute hard chart (5.5 notes a second, a tenth holds, a seventh flicks),
// autoplayed through the play core: what the replay benchmarks play back and check, the game's
// and the server's alike.

#include <random>
#include <string>

#include "game/play/Autoplay.h"
#include "game/play/PlayChart.h"
#include "game/play/ReplayFormat.h"

namespace bench {

inline std::string ThreeMinuteChartText() {
    std::mt19937 random(42);
    std::string rows;
    // 120 bpm: a beat is 500 ms, so a hold of one beat lasts as long.
    for (double at = 3000; at < 178000; at += 1000 / 5.5) {
        const unsigned kind = random() % 70;
        const int type = kind < 7 ? 3 : kind < 17 ? 2 : 1;
        rows += (rows.empty() ? "[" : ",[") + std::to_string(at) + "," + std::to_string(1 + random() % 4) +
                "," + std::to_string(type) + (type == 3 ? ",1]" : ",0]");
    }
    return R"({"song":{"bpm":120,"time":180,"difficulty":"hard","noteList":[)" + rows + "]}}";
}

struct ThreeMinuteReplay {
    // Its holds overlap later notes: the autoplayer lets some go early, and must not run out of life.
    static constexpr int Life = 1000;

    std::string chartText = ThreeMinuteChartText();
    play::PlayChart chart = *play::PlayChart::FromJson(chartText);
    play::Replay replay;
    std::string file;  // packed, as the game keeps and uploads it

    explicit ThreeMinuteReplay(const std::string& songId = "bench") {
        replay.chart.hash = chart.chart.hash;
        replay.chart.songId = songId;
        replay.life = Life;
        play::Scoreboard board(replay.life);
        chart.SetUp(board);
        play::PlaySession session(chart.chart, {}, board);
        play::HeadlessPlay::Run(session, play::Autoplay::Events(session));
        for (const play::TakenInput& input : session.Inputs())
            replay.events.push_back(
                {input.event.time * 1000, input.event.lane, input.event.kind, input.outcome});
        replay.endMs = session.JudgedUpTo() * 1000;
        replay.figures = play::ReplayFigures::Of(board, true);
        file = play::ReplayFormat::File(replay);
    }
};

}  // namespace bench
