// Songs from outside at the size of a large library, each beside its anchor in the same run:
// importing a 1,000-note .osz with MP3 music (beside reading the archive alone, and the part of
// it that decodes and measures the music); the second start's scan of 2,000 charts (beside
// looking at the 2,000 files alone; the goal: well under a second); the main scene's song list
// with 2,000 songs (opening it, a frame of scrolling, a frame of searching) beside the same list
// with the shipped songs only, whose difference is the list's own work (the goal: within a play
// frame's budget of 0.2 ms).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Loudness.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputRouter.h"
#include "engine/platform/Services.h"
#include "engine/services/CurlHttpClient.h"
#include "engine/services/DataFolders.h"
#include "engine/services/MemoryPreferences.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollList.h"
#include "game/common/GameLayerManager.h"
#include "game/common/PersistentData.h"
#include "game/common/ResourceFiles.h"
#include "game/common/StreamingAssets.h"
#include "game/library/ImportedSongs.h"
#include "game/library/SongFolderScan.h"
#include "game/library/SongImport.h"
#include "game/library/SongLibManager.h"
#include "game/play/readers/ZipArchive.h"
#include "game/player/PlayerLocalData.h"
#include "game/scenes/SceneList.h"
#include "game/shell/StartUp.h"
#include "game/toolkit/AdmobID.h"
#include "tests/game/library/ImportFixtures.h"
#include "tests/game/library/Mp3Music.h"
#include "tests/game/toolkit/AdScene.h"

namespace {

namespace fs = std::filesystem;
using namespace importfixtures;

constexpr double Frame = 1.0 / 60;

const TempFolder& Folder() {
    static const TempFolder folder;
    return folder;
}

// 1,000 notes 150 ms apart, lanes walking round, every 9th a hold of 300 ms.
std::string ThousandNotes() {
    std::string objects;
    for (int i = 0; i < 1000; ++i) {
        const int x = 64 + 128 * (i % 4);
        const int at = 1000 + 150 * i;
        objects += std::to_string(x) + ",192," + std::to_string(at) +
                   (i % 9 == 8 ? ",128,0," + std::to_string(at + 300) + ":0:0:0:0:\n" : ",1,0,0:0:0:0:\n");
    }
    return objects;
}

// The .osz and, beside it, its music as the import leaves it.
const fs::path& Osz() {
    static const fs::path osz = [] {
        const std::string music = Mp3Music(155);
        WriteFile(Folder() / "song.mp3", music);
        WriteOsz(Folder() / "Big.osz",
                 {{"big.osu", Beatmap("Big", ThousandNotes(), 4, "song.mp3")}, {"song.mp3", music}});
        return Folder() / "Big.osz";
    }();
    return osz;
}

// As --import does it: copied into a data folder's songs/, then its music measured.
void ImportOsz1000NotesMp3(benchmark::State& state) {
    Osz();
    const fs::path data = Folder() / "import";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        state.ResumeTiming();
        const auto reports = SongImport::Import({Osz()}, data / "songs");
        if (reports.size() != 1 || !reports[0].error.empty()) state.SkipWithError("the import was refused");
        ImportedSongs::MeasureMusic(data, {reports[0].id});
    }
    state.counters["MiB"] = static_cast<double>(fs::file_size(Osz())) / (1 << 20);
}
BENCHMARK(ImportOsz1000NotesMp3)->Unit(benchmark::kMillisecond);

void ReadOszAlone(benchmark::State& state) {
    Osz();
    for (auto _ : state) {
        std::string error, bytes;
        const auto archive = play::ZipArchive::OpenFile(Osz(), error);
        for (const auto& entry : archive->Entries()) archive->Read(entry, bytes, error);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(ReadOszAlone)->Unit(benchmark::kMillisecond);

void DecodeAndLoudnessOfItsMp3(benchmark::State& state) {
    Osz();
    for (auto _ : state) {
        const engine::AudioClip clip = engine::AudioClip::Load(Folder() / "song.mp3");
        benchmark::DoNotOptimize(engine::MeasureLoudness(clip.Samples()));
        state.counters["seconds"] = clip.Length();
    }
}
BENCHMARK(DecodeAndLoudnessOfItsMp3)->Unit(benchmark::kMillisecond);

// 200 song folders of 10 charts each, their music a short WAV (a scan reads its first bytes).
const std::vector<fs::path>& TwoThousandCharts() {
    static const std::vector<fs::path> files = [] {
        std::vector<fs::path> written;
        const std::string wav = std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(28, '\0');
        for (int song = 0; song < 200; ++song) {
            const fs::path folder = Folder() / "library" / ("Song " + std::to_string(song));
            WriteFile(folder / "song.ogg", wav);
            for (int chart = 0; chart < 10; ++chart) {
                written.push_back(folder / ("chart " + std::to_string(chart) + ".osu"));
                WriteFile(written.back(), Beatmap("S" + std::to_string(song) + "C" + std::to_string(chart),
                                                  "64,192," + std::to_string(1000 + chart) + ",1,0\n"));
            }
        }
        return written;
    }();
    return files;
}

void SecondStartScan2000Charts(benchmark::State& state) {
    TwoThousandCharts();
    const fs::path index = Folder() / "library-index.json";
    engine::SetLogToStderr(false);
    const std::size_t first = SongFolderScan::Scan({Folder() / "library"}, index).size();
    for (auto _ : state) benchmark::DoNotOptimize(SongFolderScan::Scan({Folder() / "library"}, index));
    state.counters["charts"] = static_cast<double>(first);
    engine::SetLogToStderr(true);
}
BENCHMARK(SecondStartScan2000Charts)->Unit(benchmark::kMillisecond);

void Look2000FilesAlone(benchmark::State& state) {
    for (auto _ : state) {
        for (const fs::path& file : TwoThousandCharts()) {
            benchmark::DoNotOptimize(fs::file_size(file));
            benchmark::DoNotOptimize(fs::last_write_time(file));
        }
    }
}
BENCHMARK(Look2000FilesAlone)->Unit(benchmark::kMillisecond);

// Songs from outside as the scan lists them, without files behind them: the list reads no file.
std::vector<ImportedChartInfo> OutsideSongs(int count) {
    std::vector<ImportedChartInfo> songs;
    for (int i = 0; i < count; ++i) {
        ImportedChartInfo song;
        song.id = "my" + std::to_string(1'000'000'000'000'000 + i);
        song.title = "Outside Song " + std::to_string(i);
        song.artist = "Synth Band";
        song.difficulty = "Insane";
        song.tab = i % 3 == 0 ? "easy" : i % 3 == 1 ? "normal" : "hard";
        songs.push_back(std::move(song));
    }
    return songs;
}

// The real main scene over the shipped assets and `outside` songs from outside.
struct MainMenu {
    explicit MainMenu(int outside) : folders(data.Path(), FOURBEAT_ASSETS) {
        engine::SetLogToStderr(false);
        StreamingAssets::UseFolders(&folders);
        ResourceFiles::UseFolders(&folders);
        PersistentData::UseFolders(&folders);
        TavrentTools::AdmobID::UseSettings(AdScene::ShippedIds());
        GameLayerManager::layerList().clear();
        ImportedSongs::Use(OutsideSongs(outside));
        engine::Services services;
        services.preferences = std::make_unique<engine::MemoryPreferences>();
        services.http = std::make_unique<engine::CurlHttpClient>();
        services.ads = std::make_unique<engine::SimulatedAdNetwork>(engine::AdSimulation());
        services.audio = std::make_unique<engine::Audio>(engine::Audio::Output::Null);
        engine = std::make_unique<engine::Engine>();
        engine::GetServices(*engine) = std::move(services);
        input = std::make_unique<engine::InputRouter>(*engine);
        SceneList::RegisterAll(*engine);
        PlayerLocalData::isFirstPlay(1);
        StartUp::OpenDirectly(*engine, "MainScene");
        engine->Step(Frame);  // the scene is built at the end of this frame
        engine->Step(Frame);
        for (int i = 0; i < 600 && !(SongLibManager::getInstance().IsLoaded() && List().TotalCount() > 0);
             ++i)
            engine->Step(Frame);
        engine->Step(Frame);
        // The catalogue loads once per process: a second size in the same process would add up.
        whole = SongLibManager::getInstance().myIDList.size() == static_cast<std::size_t>(outside);
    }
    ~MainMenu() {
        input.reset();
        engine.reset();
        ImportedSongs::Use({});
        StreamingAssets::UseFolders(nullptr);
        ResourceFiles::UseFolders(nullptr);
        PersistentData::UseFolders(nullptr);
        engine::SetLogToStderr(true);
    }
    engine::GameObject& Under(const std::string& path) { return *engine::Find("Canvas")->Find(path); }
    engine::ScrollList& List() { return *Under("song_list").GetComponent<engine::ScrollList>(); }

    TempFolder data;
    engine::DataFolders folders;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::InputRouter> input;
    bool whole = false;
};

constexpr const char* OneSizeAProcess = "one size of list a process: --benchmark_filter=List.*/0$ or /2000$";

void ListOpen(benchmark::State& state) {
    int listed = 0;
    for (auto _ : state) {
        auto menu = std::make_unique<MainMenu>(static_cast<int>(state.range(0)));
        listed = menu->List().TotalCount();
        const bool whole = menu->whole;
        state.PauseTiming();
        menu.reset();
        state.ResumeTiming();
        if (!whole) state.SkipWithError(OneSizeAProcess);
    }
    state.counters["listed"] = listed;
}
BENCHMARK(ListOpen)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(5);

void ListScrollFrame(benchmark::State& state) {
    MainMenu menu(static_cast<int>(state.range(0)));
    if (!menu.whole) state.SkipWithError(OneSizeAProcess);
    engine::ScrollList& list = menu.List();
    float offset = 0;
    for (auto _ : state) {
        offset += 37;
        if (offset > list.cellSize * static_cast<float>(list.TotalCount() - 8)) offset = 0;
        list.SetScrollOffset(offset);
        menu.engine->Step(Frame);
    }
    state.counters["listed"] = list.TotalCount();
}
BENCHMARK(ListScrollFrame)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

void ListSearchFrame(benchmark::State& state) {
    MainMenu menu(static_cast<int>(state.range(0)));
    if (!menu.whole) state.SkipWithError(OneSizeAProcess);
    auto& search = *menu.Under("SongUI/search").GetComponent<engine::InputField>();
    int i = 0;
    for (auto _ : state) {
        search.SetText(++i % 2 ? "Song 1" : "");
        menu.engine->Step(Frame);
    }
}
BENCHMARK(ListSearchFrame)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
