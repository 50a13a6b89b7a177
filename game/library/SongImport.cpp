/*
 * Turns paths given by the player into song folders under the songs folder and one report per
 * chart or refusal. Each path is searched for archives and loose chart files, which are grouped
 * into songs. A song's charts are read and checked in memory, and the files the playable ones need
 * are gathered along the way. Those files are written once all its charts are judged, so a song
 * with nothing playable never touches the disk. Failures travel as reports with a non-empty error,
 * which the text and JSON writers at the end use to choose their form.
 */
#include "game/library/SongImport.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "game/library/ChartFiles.h"
#include "game/library/SongSource.h"

namespace {

namespace fs = std::filesystem;

// Folders holding more than this many files are not searched further.
constexpr int MaxFilesSearched = 100'000;

std::string Extension(const fs::path& path) {
    return chartfiles::Extension(path);
}

// The non-empty error is what marks a report as refused. Title, id and lane counts keep their
// defaults and carry no meaning here.
ChartImport Refusal(const std::string& source, const std::string& error) {
    ChartImport report;
    report.source = source;
    report.error = error;
    return report;
}

// The songs found at one path: each .osz alone, the chart files of one folder together.
struct Found {
    std::vector<fs::path> archives;
    // Keyed by the folder a chart lies in, so charts side by side become one song and can share
    // its music and picture. The map also makes the import order follow the folder paths.
    std::map<fs::path, std::vector<fs::path>> folders;
    std::vector<ChartImport> refused;
};

void AddChart(Found& found, const fs::path& chart) {
    auto& charts = found.folders[chart.parent_path()];
    charts.push_back(chart);
}

// Sorts what lies at one path into `found`. A file named directly must be an archive or a chart,
// or it is refused; inside a folder other files are passed over silently, so a folder without
// charts gives no report at all.
void Search(const fs::path& path, Found& found) {
    std::error_code failed;
    const auto status = fs::status(path, failed);
    if (failed || !fs::exists(status)) {
        found.refused.push_back(Refusal(path.string(), "no such file or folder"));
        return;
    }
    if (fs::is_directory(status)) {
        int seen = 0;
        // `seen` counts each entry visited, folders and unrelated files included. At the limit the
        // search just ends, and what was found so far is still imported. If the folder cannot be
        // opened, the iterator starts at its end and the loop does not run.
        for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied,
                                                        failed);
             it != fs::recursive_directory_iterator() && ++seen <= MaxFilesSearched; it.increment(failed)) {
            if (failed) break;
            // The regular file test follows links, so links need their own test to be left out. A
            // link given directly as the path is still followed.
            if (!it->is_regular_file(failed) || it->is_symlink(failed)) continue;
            if (Extension(it->path()) == ".osz")
                found.archives.push_back(it->path());
            else if (chartfiles::IsChartFile(it->path()))
                AddChart(found, it->path());
        }
        return;
    }
    if (Extension(path) == ".osz")
        found.archives.push_back(path);
    else if (chartfiles::IsChartFile(path))
        AddChart(found, path);
    else
        found.refused.push_back(
            Refusal(path.string(), "not a chart: fourbeat imports .osz, .osu, .sm and .ssc"));
}

// Builds the report of a playable chart; its error stays empty, which is what counts as imported
// later on.
ChartImport Report(const std::string& source, const play::ReadChart& read) {
    ChartImport report;
    report.source = source;
    const play::Chart& chart = read.chart;
    report.title = chart.info.title;
    report.artist = chart.info.artist;
    report.difficulty = chart.info.difficulty;
    report.id = SongImport::SongId(chart);
    report.skipped = read.skipped;
    for (const play::ChartNote& note : chart.notes) {
        // Lanes run from 1 to 4 and the array from 0 to 3. The clamp keeps the index in range for
        // any other number: lane 5 becomes 4 and is counted at index 3.
        auto& lane = report.lanes[static_cast<std::size_t>(std::clamp(note.lane, 1, 4) - 1)];
        ++(note.kind == play::NoteKind::Hold ? lane.holds : lane.taps);
    }
    if (!chart.notes.empty()) report.firstMs = chart.notes.front().timeMs;
    report.lastMs = chart.lengthMs;
    return report;
}

// A folder name for the song from where it came: no separators, no leading dot.
std::string FolderName(const fs::path& origin) {
    // A folder keeps its whole name, dots included, while a file loses its extension: folder "a.b"
    // stays "a.b", but "a.b.osz" also becomes "a.b".
    std::string name = (fs::is_directory(origin) ? origin.filename() : origin.stem()).string();
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
    while (!name.empty() && name.front() == '.') name.erase(0, 1);
    if (name.size() > 100) name.resize(100);
    return name.empty() ? "song" : name;
}

// Stops at the first file that fails and leaves the earlier ones behind; the caller removes the
// folder.
bool WriteFiles(const fs::path& folder, const std::vector<SongSource::File>& files, std::string& error) {
    for (const auto& file : files) {
        const fs::path path = folder / file.name;
        std::error_code failed;
        // A file name may hold subfolders, which must exist before the stream can create the file.
        fs::create_directories(path.parent_path(), failed);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        // The flush is part of the test because buffered bytes may fail only when they reach the
        // disk, and the stream's destructor would not report that.
        if (failed || !out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size())) ||
            !out.flush()) {
            error = "\"" + file.name + "\" could not be written to the songs folder";
            return false;
        }
    }
    return true;
}

// Only the listed files are compared, so a folder holding more than these still counts as the same
// song. A missing or unreadable file makes it different.
bool SameFiles(const fs::path& folder, const std::vector<SongSource::File>& files) {
    for (const auto& file : files) {
        std::ifstream in(folder / file.name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) return false;
        if (bytes != file.bytes) return false;
    }
    return true;
}

// Writes the song's files into a folder of its own under `songs`, all or nothing: they go to
// a hidden folder first, renamed into place once complete. A song imported before, with the
// same files, is left as it is.
bool Install(const fs::path& songs, const fs::path& origin, const std::vector<SongSource::File>& files,
             std::string& error) {
    std::error_code failed;
    fs::create_directories(songs, failed);
    // The hidden folder is made inside the songs folder itself, so the later rename stays within
    // one directory and needs no copying. mkdtemp replaces the X's in `pattern` in place, which is
    // why the string is read again afterwards.
    std::string pattern = (songs / ".import-XXXXXX").string();
    if (failed || !mkdtemp(pattern.data())) {
        error = "the songs folder " + songs.string() + " cannot be written";
        return false;
    }
    const fs::path staging = pattern;
    const auto discard = [&] { fs::remove_all(staging, failed); };
    if (!WriteFiles(staging, files, error)) {
        discard();
        return false;
    }
    const std::string name = FolderName(origin);
    // Tries "name", then "name (2)" up to "name (100)". A taken name with the same files ends the
    // search as a success, while one with other files moves on to the next number.
    for (int copy = 1; copy <= 100; ++copy) {
        const fs::path target = songs / (copy == 1 ? name : name + " (" + std::to_string(copy) + ")");
        if (fs::exists(target, failed)) {
            if (SameFiles(target, files)) {
                discard();
                return true;
            }
            continue;
        }
        // After a successful rename the hidden folder no longer exists under its old name, so
        // there is nothing to discard. A failed rename ends the attempts.
        fs::rename(staging, target, failed);
        if (!failed) return true;
        break;
    }
    discard();
    error = "no folder could be made for the song in " + songs.string();
    return false;
}

// Judges every chart of one song, then installs the song once. Reports collect in `song` first,
// because a failed install must still be able to change them.
void ImportSong(const SongSource& source, const fs::path& songs, std::vector<ChartImport>& reports) {
    const std::string origin = source.Origin().string();
    std::string error;
    const auto chartFiles = source.ChartFiles(error);
    if (!error.empty()) {
        reports.push_back(Refusal(origin, error));
        return;
    }
    std::vector<SongSource::File> keep;  // what the song's playable charts need
    std::set<std::string> kept;
    std::vector<ChartImport> song;
    // Several charts often name the same music or picture; the set of names lets each file be kept
    // once, the first one fetched.
    const auto need = [&](SongSource::File file) {
        if (kept.insert(file.name).second) keep.push_back(std::move(file));
    };
    for (const auto& file : chartFiles) {
        const std::string where = (source.Origin() / file.name).string();
        auto charts = chartfiles::ReadCharts(file.bytes, file.name);
        bool fileNeeded = false;
        for (auto& chart : charts) {
            if (!chart.chart) {
                song.push_back(Refusal(where, chart.error));
                continue;
            }
            const play::ChartInfo& info = chart.chart->chart.info;
            if (chart.chart->chart.notes.empty()) {
                song.push_back(Refusal(where, file.name + ": no notes to play"));
                continue;
            }
            SongSource::File music;
            if (info.audioFile.empty() || !source.Fetch(info.audioFile, music, error)) {
                song.push_back(
                    Refusal(where, file.name + ": " + (info.audioFile.empty() ? "no music named" : error)));
                continue;
            }
            // The music is judged by its bytes, not by its file name.
            if (!chartfiles::IsPlayableAudio(music.bytes)) {
                song.push_back(Refusal(where, file.name + ": the music \"" + music.name +
                                                  "\" is not OGG Vorbis, WAV or MP3, which fourbeat plays"));
                continue;
            }
            need(std::move(music));
            // A picture is optional: when it cannot be fetched, the chart is still imported
            // without it.
            SongSource::File picture;
            if (!info.background.empty() && source.Fetch(info.background, picture, error))
                need(std::move(picture));
            fileNeeded = true;
            song.push_back(Report(where, *chart.chart));
        }
        // One file may hold several charts. It is kept whole when at least one of them is
        // playable, so refused charts can be in the installed file too.
        if (fileNeeded) need(file);
    }
    if (song.empty()) song.push_back(Refusal(origin, "no charts (.osu, .sm or .ssc) in it"));
    const bool anyPlayable =
        std::any_of(song.begin(), song.end(), [](const auto& r) { return r.error.empty(); });
    // When the install fails, charts that had passed become refusals with its error; those refused
    // earlier keep their own reason.
    if (anyPlayable && !Install(songs, source.Origin(), keep, error)) {
        for (auto& report : song)
            if (report.error.empty()) report = Refusal(report.source, error);
    }
    reports.insert(reports.end(), song.begin(), song.end());
}

std::string Seconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", ms / 1000);
    return text;
}

}  // namespace

// The search result starts fresh for each path, so two charts of one folder given as separate
// paths are handled as two songs. Within a path, refusals come first, then archives, then folders.
std::vector<ChartImport> SongImport::Import(const std::vector<fs::path>& paths, const fs::path& songsFolder) {
    std::vector<ChartImport> reports;
    for (const auto& path : paths) {
        Found found;
        Search(path, found);
        reports.insert(reports.end(), found.refused.begin(), found.refused.end());
        for (const auto& archive : found.archives) {
            std::string error;
            const auto source = SongSource::FromArchive(archive, error);
            if (!source)
                reports.push_back(Refusal(archive.string(), error));
            else
                ImportSong(*source, songsFolder, reports);
        }
        for (const auto& [folder, charts] : found.folders)
            ImportSong(*SongSource::FromFolder(folder, chartfiles::PreferSsc(charts)), songsFolder, reports);
    }
    return reports;
}

// Depends on the content hash alone, so the same chart gets the same id wherever it was imported
// from. A hash shorter than 16 characters is taken whole.
std::string SongImport::SongId(const play::Chart& chart) {
    return "my" + chart.hash.substr(0, 16);
}

// Lanes are numbered from 1 for the reader, as in "lane 1 12 taps 3 holds, lane 2 ...", and times
// are given in seconds: 61250 ms reads "61.250 s".
std::string SongImport::Line(const ChartImport& report) {
    if (!report.error.empty()) return "refused " + report.source + ": " + report.error;
    std::string line = "imported \"" + report.title + "\" [" + report.difficulty + "] as " + report.id + ": ";
    for (std::size_t i = 0; i < report.lanes.size(); ++i)
        line += (i ? ", " : "") + std::string("lane ") + std::to_string(i + 1) + " " +
                std::to_string(report.lanes[i].taps) + " taps " + std::to_string(report.lanes[i].holds) +
                " holds";
    line += "; notes from " + Seconds(report.firstMs) + " to " + Seconds(report.lastMs);
    if (report.skipped.empty()) return line + "; nothing skipped";
    line += "; skipped";
    for (const auto& [kind, count] : report.skipped) line += " " + std::to_string(count) + " " + kind;
    return line;
}

// An object has either "error" or the chart's fields beside "source", never both, so a reader can
// tell the outcome by that key.
std::string SongImport::Json(const ChartImport& report) {
    nlohmann::json json{{"source", report.source}};
    if (!report.error.empty()) {
        json["error"] = report.error;
    } else {
        json["title"] = report.title;
        json["artist"] = report.artist;
        json["difficulty"] = report.difficulty;
        json["id"] = report.id;
        json["lanes"] = nlohmann::json::array();
        for (const auto& lane : report.lanes)
            json["lanes"].push_back({{"taps", lane.taps}, {"holds", lane.holds}});
        json["firstMs"] = report.firstMs;
        json["lastMs"] = report.lastMs;
        json["skipped"] = report.skipped;
    }
    // Names from outside may be any bytes: invalid UTF-8 is replaced rather than thrown on.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
