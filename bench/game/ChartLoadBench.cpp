// Chart load time of a 20,000-note chart next to the JSON reader alone on the same file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

#include "game/gameplay/GameManager.h"
#include "game/gameplay/NoteManager.h"

namespace {

constexpr int NoteCount = 20000;

// A chart as the content tools write it: rising times, mixed lanes, types and holds.
std::string GenerateChart() {
    std::mt19937 random(42);
    std::string text = R"({"song": {"bpm": 132, "time": 2520.5, "difficulty": "hard", "noteList": [)";
    for (int i = 0; i < NoteCount; ++i) {
        if (i) text += ",";
        int type = 1 + static_cast<int>(random() % 4);
        text += "[" + std::to_string(1000 + i * 125) + "," + std::to_string(random() % 5) + "," +
                std::to_string(type) + "," + (type >= 3 ? "1.5" : "0") + "]";
    }
    return text + "]}}";
}

const std::filesystem::path& ChartFile() {
    static const std::filesystem::path path = [] {
        std::filesystem::path file = std::filesystem::temp_directory_path() / "fourbeat-bench-chart.json";
        std::ofstream(file) << GenerateChart();
        return file;
    }();
    return path;
}

std::string ReadChart() {
    std::ifstream file(ChartFile());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The whole load: read the file, parse it and fill the four lists.
void ChartLoad(benchmark::State& state) {
    GameManager board;
    board.Start();
    for (auto _ : state) {
        NoteManager notes;
        notes.SeedLaneRandom(1);
        notes.parseJsonData(ReadChart());
        benchmark::DoNotOptimize(notes.songTimeList.data());
    }
    state.counters["notes"] = board.NoteCount();
}

// The JSON reader alone on the same file.
void JsonParseOnly(benchmark::State& state) {
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(ReadChart());
        benchmark::DoNotOptimize(document);
    }
}

BENCHMARK(ChartLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonParseOnly)->Unit(benchmark::kMillisecond);

}  // namespace
