/*
 * Finds the playable charts under the songs folders and keeps what it learnt in a JSON index, so
 * that an unchanged file is not parsed again. Scan reads the old index, unpacks new archives,
 * searches the folders, and for each chart file either reuses the indexed entry or reads it
 * afresh; size and modification time decide which. It builds a new index beside the old one and
 * writes it when something differs. RecordLoudness adds a measured loudness to that index for
 * later scans, and LoadChart reads one chart again in full when given its indexed description.
 */
#include "game/library/SongFolderScan.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/audio/SoundKind.h"
#include "engine/core/Log.h"
#include "game/library/ChartFiles.h"
#include "game/library/SongImport.h"
#include "game/play/readers/ReaderLimits.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// An index with another number counts as none and every song is read again, so a change to the
// stored fields needs a new number here.
constexpr int IndexVersion = 1;
// Beyond these a folder is not searched further: a songs folder of a million files is a mistake.
constexpr int MaxFilesSearched = 200'000;
// 256 MiB, checked before parsing; a larger index is treated as absent.
constexpr std::uintmax_t MaxIndexBytes = 256 << 20;
// Counted in directory order before the list is sorted, so past the limit the archives left over
// are not simply the last by name.
constexpr std::size_t MaxArchivesUnpacked = 10'000;

// Stands for a file's content: equal size and time are taken to mean that nothing changed, which
// saves opening the file.
struct FileStamp {
    std::uintmax_t size = 0;
    std::int64_t modified = 0;  // nanoseconds of the file clock
    bool operator==(const FileStamp&) const = default;
};

// The list may be empty. A file that gave no playable chart is remembered too, and is not read
// again while its stamp holds.
struct IndexedFile {
    FileStamp stamp;
    std::vector<ImportedChartInfo> charts;
};

// Kept by music file and not by chart, as several charts can share one music file.
struct IndexedMusic {
    FileStamp stamp;
    engine::Loudness loudness;
};

struct Index {
    std::map<fs::path, IndexedFile> files;
    std::map<fs::path, IndexedMusic> music;
    std::map<fs::path, FileStamp> archives;  // unpacked, or refused with a log line
};

// The chart file's own path is left out because the enclosing entry holds it, and loudness because
// it is stored under "music". The names must match those in FromJson.
Json ToJson(const ImportedChartInfo& chart) {
    return {{"id", chart.id},
            {"hash", chart.hash},
            {"chartIndex", chart.chartIndex},
            {"title", chart.title},
            {"artist", chart.artist},
            {"difficulty", chart.difficulty},
            {"tab", chart.tab},
            {"meter", chart.meter},
            {"notesPerSecond", chart.notesPerSecond},
            {"music", chart.music.string()},
            {"picture", chart.picture.string()}};
}

// at() and get() throw on a missing member or a wrong type; ReadIndex catches that and drops the
// whole index.
ImportedChartInfo FromJson(const Json& json, const fs::path& file) {
    ImportedChartInfo chart;
    chart.file = file;
    chart.id = json.at("id").get<std::string>();
    chart.hash = json.at("hash").get<std::string>();
    chart.chartIndex = json.at("chartIndex").get<int>();
    chart.title = json.at("title").get<std::string>();
    chart.artist = json.at("artist").get<std::string>();
    chart.difficulty = json.at("difficulty").get<std::string>();
    chart.tab = json.at("tab").get<std::string>();
    chart.meter = json.at("meter").get<int>();
    chart.notesPerSecond = json.at("notesPerSecond").get<double>();
    chart.music = json.at("music").get<std::string>();
    chart.picture = json.at("picture").get<std::string>();
    return chart;
}

// The index as it was written, or empty when there is none or it cannot be read.
Index ReadIndex(const fs::path& indexFile) {
    Index index;
    std::error_code failed;
    const auto size = fs::file_size(indexFile, failed);
    // Also the way out on a first start, when there is no index yet.
    if (failed || size > MaxIndexBytes) return index;
    std::ifstream in(indexFile, std::ios::binary);
    // With exceptions switched off, broken JSON comes back as a discarded value, which the
    // is_object test below turns away.
    const Json json = Json::parse(in, nullptr, false);
    if (!json.is_object() || json.value("version", 0) != IndexVersion || !json.contains("files"))
        return index;
    try {
        for (const Json& file : json.at("files")) {
            const fs::path path = file.at("path").get<std::string>();
            IndexedFile entry;
            entry.stamp = {file.at("size").get<std::uintmax_t>(), file.at("modified").get<std::int64_t>()};
            for (const Json& chart : file.at("charts")) entry.charts.push_back(FromJson(chart, path));
            index.files[path] = std::move(entry);
        }
        // "music" and "archives" may be missing, unlike "files"; an absent one is read as an empty
        // list.
        for (const Json& music : json.value("music", Json::array())) {
            index.music[music.at("path").get<std::string>()] = {
                {music.at("size").get<std::uintmax_t>(), music.at("modified").get<std::int64_t>()},
                {music.at("lufs").get<double>(), music.at("peak").get<double>()}};
        }
        for (const Json& archive : json.value("archives", Json::array())) {
            index.archives[archive.at("path").get<std::string>()] = {
                archive.at("size").get<std::uintmax_t>(), archive.at("modified").get<std::int64_t>()};
        }
    } catch (const Json::exception&) {
        engine::LogWarning("songs: the index " + indexFile.string() +
                           " is damaged, every song is read again");
        // Drops the entries read before the fault too, so a damaged index is never half used.
        index = {};
    }
    return index;
}

void WriteIndex(const fs::path& indexFile, const Index& index) {
    Json files = Json::array();
    for (const auto& [path, file] : index.files) {
        Json charts = Json::array();
        for (const auto& chart : file.charts) charts.push_back(ToJson(chart));
        files.push_back({{"path", path.string()},
                         {"size", file.stamp.size},
                         {"modified", file.stamp.modified},
                         {"charts", std::move(charts)}});
    }
    Json music = Json::array();
    for (const auto& [path, entry] : index.music) {
        music.push_back({{"path", path.string()},
                         {"size", entry.stamp.size},
                         {"modified", entry.stamp.modified},
                         {"lufs", entry.loudness.lufs},
                         {"peak", entry.loudness.peak}});
    }
    Json archives = Json::array();
    for (const auto& [path, stamp] : index.archives)
        archives.push_back({{"path", path.string()}, {"size", stamp.size}, {"modified", stamp.modified}});
    std::error_code failed;
    fs::create_directories(indexFile.parent_path(), failed);
    // Written beside it and renamed over it, so a crash mid-write leaves the old index whole.
    const fs::path partial = indexFile.string() + ".partial";
    {
        // The enclosing block closes the stream before the rename, since Windows does not rename a
        // file that is still open.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        // Paths and titles may hold bytes that are not UTF-8; the replace handler writes a
        // substitute character where dump would otherwise throw.
        out << Json{{"version", IndexVersion},
                    {"files", std::move(files)},
                    {"music", std::move(music)},
                    {"archives", std::move(archives)}}
                   .dump(-1, ' ', false, Json::error_handler_t::replace);
        // Flushing here brings a full disk to light while the old index is still in place.
        if (!out.flush()) {
            engine::LogWarning("songs: the index " + indexFile.string() + " could not be written");
            return;
        }
    }
    // If this fails the old index stays, and the cost is reading the changed files again next
    // time.
    fs::rename(partial, indexFile, failed);
}

// None when the file is missing or either value cannot be read, so callers never compare a
// half-filled stamp.
std::optional<FileStamp> StampOf(const fs::path& path) {
    std::error_code failed;
    FileStamp stamp;
    stamp.size = fs::file_size(path, failed);
    if (failed) return std::nullopt;
    const auto modified = fs::last_write_time(path, failed);
    if (failed) return std::nullopt;
    // Brought to nanoseconds because the file clock's tick differs between platforms.
    stamp.modified =
        std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
    return stamp;
}

std::string Head(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(engine::SoundKindHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cut to what was read: a short file gives a short head, and one that cannot be opened an
    // empty one.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

// Counts from the first note, so a long intro does not lower the rate: 300 notes, the first at
// 2000 ms in a chart of 62000 ms, give 300 / 60 = 5. Fewer than two notes or no time span give 0,
// which also avoids a division by zero.
double NotesPerSecond(const play::Chart& chart) {
    if (chart.notes.size() < 2) return 0;
    const double seconds = (chart.lengthMs - chart.notes.front().timeMs) / 1000;
    return seconds > 0 ? static_cast<double>(chart.notes.size()) / seconds : 0;
}

// The playable charts of one file, logging those that are not.
std::vector<ImportedChartInfo> ReadFile(const fs::path& path) {
    std::vector<ImportedChartInfo> charts;
    std::error_code failed;
    if (fs::file_size(path, failed) > play::limits::MaxChartFileBytes || failed) {
        engine::LogWarning("songs: " + path.string() + " is left out: larger than 32 MiB");
        return charts;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto results = chartfiles::ReadCharts(bytes, path.filename().string());
    // Failed charts keep their place in results, so i is the chart's position in the file, by
    // which LoadChart finds it again.
    for (std::size_t i = 0; i < results.size(); ++i) {
        const auto& result = results[i];
        if (!result.chart) {
            engine::LogWarning("songs: a chart of " + path.string() + " is left out: " + result.error);
            continue;
        }
        const play::Chart& chart = result.chart->chart;
        const fs::path music = chartfiles::FindNamed(path.parent_path(), chart.info.audioFile);
        // The checks run from cheap to costly: the music is opened only when the chart has notes
        // and its music file was found.
        std::string fault;
        if (chart.notes.empty())
            fault = "no notes to play";
        else if (music.empty())
            fault = "its music \"" + chart.info.audioFile + "\" is not there";
        else if (!chartfiles::IsPlayableAudio(Head(music)))
            fault = "its music \"" + chart.info.audioFile + "\" is not OGG Vorbis, WAV or MP3";
        if (!fault.empty()) {
            engine::LogWarning("songs: a chart of " + path.string() + " is left out: " + fault);
            continue;
        }
        ImportedChartInfo info;
        info.id = SongImport::SongId(chart);
        info.hash = chart.hash;
        info.file = path;
        info.chartIndex = static_cast<int>(i);
        // An untitled chart is listed under its file name without the extension.
        info.title = chart.info.title.empty() ? path.stem().string() : chart.info.title;
        info.artist = chart.info.artist;
        info.difficulty = chart.info.difficulty;
        info.meter = result.chart->meter;
        info.notesPerSecond = NotesPerSecond(chart);
        // Needs the meter and the note rate, so it follows both.
        info.tab = SongFolderScan::TabFor(info.meter, info.notesPerSecond);
        info.music = music;
        // A picture is optional: one that is not named leaves the path empty, and the chart still
        // counts.
        if (!chart.info.background.empty())
            info.picture = chartfiles::FindNamed(path.parent_path(), chart.info.background);
        charts.push_back(std::move(info));
    }
    return charts;
}

// The .osz files directly in the folder, in name order.
std::vector<fs::path> FindArchives(const fs::path& folder) {
    std::vector<fs::path> archives;
    std::error_code failed;
    // The error_code form yields no entries for a folder that cannot be opened, instead of
    // throwing.
    for (const auto& entry : fs::directory_iterator(folder, failed)) {
        if (archives.size() >= MaxArchivesUnpacked) break;
        if (entry.is_regular_file(failed) && !entry.is_symlink(failed) &&
            chartfiles::Extension(entry.path()) == ".osz")
            archives.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes archives unpack in the same order on every
    // run.
    std::sort(archives.begin(), archives.end());
    return archives;
}

// Unpacked as --import does (its checks of hostile archives included); what it says of
// each chart is logged.
void Unpack(const fs::path& archive, const fs::path& songs) {
    for (const ChartImport& report : SongImport::Import({archive}, songs)) {
        if (report.error.empty())
            engine::Log("songs: " + SongImport::Line(report));
        else
            engine::LogWarning("songs: " + SongImport::Line(report));
    }
}

std::vector<fs::path> FindChartFiles(const std::vector<fs::path>& folders) {
    std::vector<fs::path> files;
    // Shared by all the folders and raised for directories and hidden entries too, so the limit
    // bounds the whole search and not each folder.
    int seen = 0;
    for (const auto& folder : folders) {
        std::error_code failed;
        for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied,
                                                        failed);
             it != fs::recursive_directory_iterator(); it.increment(failed)) {
            if (failed || ++seen > MaxFilesSearched) break;
            // The import's unfinished folders are no songs.
            if (it->path().filename().string().starts_with(".")) {
                // Skipping the entry alone would still search inside it, so the descent is called
                // off as well.
                if (it->is_directory(failed)) it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file(failed) && !it->is_symlink(failed) && chartfiles::IsChartFile(it->path()))
                files.push_back(it->path());
        }
    }
    return chartfiles::PreferSsc(std::move(files));
}

}  // namespace

std::string SongFolderScan::TabFor(int meter, double notesPerSecond) {
    // The chart's own meter comes first: 5 is "easy", 6 to 9 "normal", 10 "hard".
    if (meter > 0) return meter <= 5 ? "easy" : meter <= 9 ? "normal" : "hard";
    // Without a meter the note rate decides: 2.9 a second is "easy", 3 is "normal", 6 is "hard".
    return notesPerSecond < 3 ? "easy" : notesPerSecond < 6 ? "normal" : "hard";
}

std::vector<ImportedChartInfo> SongFolderScan::Scan(const std::vector<fs::path>& folders,
                                                    const fs::path& indexFile, const ScanOptions& options) {
    const Index previous = ReadIndex(indexFile);
    // Built from nothing instead of editing the old one, so files that have disappeared drop out
    // by themselves.
    Index index;
    bool changed = false;
    auto report = [&options](std::size_t done, std::size_t total) {
        if (options.progress) options.progress(done, total);
    };
    // Archives go before the search for chart files, so songs unpacked into a searched folder are
    // found in this same scan.
    if (!options.unpackInto.empty()) {
        const std::vector<fs::path> archives = FindArchives(options.unpackInto);
        for (std::size_t i = 0; i < archives.size() && !options.stop.stop_requested(); ++i) {
            const auto stamp = StampOf(archives[i]);
            if (!stamp) continue;
            const auto known = previous.archives.find(archives[i]);
            if (known == previous.archives.end() || !(known->second == *stamp)) {
                Unpack(archives[i], options.unpackInto);
                changed = true;
            }
            // Recorded whatever the import reported, so a refused archive is not tried again until
            // its size or time changes.
            index.archives[archives[i]] = *stamp;
            report(i + 1, archives.size());
        }
    }
    std::vector<ImportedChartInfo> charts;
    // The first file to bring an identifier keeps it; later charts with the same one are not
    // listed.
    std::set<std::string> ids;
    const std::vector<fs::path> files = FindChartFiles(folders);
    for (std::size_t done = 0; done < files.size() && !options.stop.stop_requested(); ++done) {
        // Reported before the file is read, so progress starts at 0 and the full count comes only
        // after the loop.
        report(done, files.size());
        const fs::path& file = files[done];
        const auto stamp = StampOf(file);
        // The file may have gone since the search; it is then left out of the index too.
        if (!stamp) continue;
        const auto known = previous.files.find(file);
        IndexedFile entry;
        if (known != previous.files.end() && known->second.stamp == *stamp) {
            entry = known->second;
        } else {
            entry = {*stamp, ReadFile(file)};
            changed = true;
        }
        for (const auto& chart : entry.charts) {
            // The same chart in two places is one song.
            if (ids.insert(chart.id).second) charts.push_back(chart);
        }
        // Stores all the file's charts, including those skipped as duplicates, so the copy can
        // take over from the index if the first place disappears.
        index.files[file] = std::move(entry);
    }
    if (!options.stop.stop_requested()) report(files.size(), files.size());
    // A loudness holds while its music file is the one measured.
    for (ImportedChartInfo& chart : charts) {
        const auto known = previous.music.find(chart.music);
        if (known == previous.music.end()) continue;
        // Music shared by several charts is stamped again only until its entry is carried over. A
        // missing file has no stamp, and an empty optional never equals one.
        if (!index.music.contains(chart.music) && StampOf(chart.music) == known->second.stamp)
            index.music[chart.music] = known->second;
        if (const auto kept = index.music.find(chart.music); kept != index.music.end())
            chart.loudness = kept->second.loudness;
    }
    // Additions and edits of charts or archives set changed, but a removal shows only in the
    // sizes: with one of ten files deleted, 9 differs from 10 and the index is written.
    if (changed || index.files.size() != previous.files.size() ||
        index.music.size() != previous.music.size() || index.archives.size() != previous.archives.size())
        WriteIndex(indexFile, index);
    return charts;
}

// Reads the whole index, replaces one entry and writes everything back, so it must not overlap
// another writer of the same index, or the later write loses the earlier one's entry.
void SongFolderScan::RecordLoudness(const fs::path& indexFile, const fs::path& music,
                                    const engine::Loudness& loudness) {
    const auto stamp = StampOf(music);
    // Without a stamp a later scan could not tell whether the measurement still holds, so nothing
    // is recorded.
    if (!stamp) return;
    Index index = ReadIndex(indexFile);
    index.music[music] = {*stamp, loudness};
    WriteIndex(indexFile, index);
}

std::optional<play::Chart> SongFolderScan::LoadChart(const ImportedChartInfo& info) {
    std::ifstream in(info.file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reading through the buffer iterators sets no stream flags, so this catches a file that could
    // not be opened: it is in the failed state, neither good nor at its end.
    if (!in.eof() && !in.good()) {
        engine::LogError("songs: " + info.file.string() + " cannot be read");
        return std::nullopt;
    }
    auto results = chartfiles::ReadCharts(bytes, info.file.filename().string());
    // A negative index becomes a huge number in the cast, and the bounds test below refuses it.
    const auto index = static_cast<std::size_t>(info.chartIndex);
    // The position alone is not enough, as an edited file may hold another chart there; the hash
    // shows that it is the chart that was listed.
    if (index >= results.size() || !results[index].chart || results[index].chart->chart.hash != info.hash) {
        engine::LogError("songs: " + info.file.string() +
                         " changed since it was read; it is read again at the next start");
        return std::nullopt;
    }
    // Moved out because results ends here, which spares a copy of all the notes.
    return std::move(results[index].chart->chart);
}
