/*
 * Decides which files count as charts, sends their bytes to the right reader and finds on disk the
 * files they name. The choices by file type all compare the lower-case result of Extension.
 * FindNamed passes each name through InsideName first, so a name that would leave the song's
 * folder ends as an empty path.
 */
#include "game/library/ChartFiles.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "engine/audio/SoundKind.h"
#include "game/play/readers/OsuReader.h"
#include "game/play/readers/SimfileReader.h"

namespace chartfiles {

std::string Extension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

bool IsChartFile(const std::filesystem::path& path) {
    const std::string ext = Extension(path);
    return ext == ".osu" || ext == ".sm" || ext == ".ssc";
}

std::vector<std::filesystem::path> PreferSsc(std::vector<std::filesystem::path> charts) {
    std::set<std::filesystem::path> withSsc;
    for (const auto& chart : charts)
        if (Extension(chart) == ".ssc") withSsc.insert(chart.parent_path() / chart.stem());
    // A .sm goes only when a .ssc shares its folder and stem: a/song.sm is dropped beside
    // a/song.ssc, while a/other.sm stays.
    std::erase_if(charts, [&](const auto& c) {
        return Extension(c) == ".sm" && withSsc.count(c.parent_path() / c.stem());
    });
    std::sort(charts.begin(), charts.end());
    return charts;
}

std::vector<play::ChartOrError> ReadCharts(const std::string& bytes, const std::string& fileName) {
    if (Extension(fileName) == ".osu") return {play::ReadOsuChart(bytes, fileName)};
    // Any extension but .osu lands here, so IsChartFile has to be asked beforehand.
    return play::ReadSimfile(bytes, fileName);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string InsideName(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty() || name.front() == '/' || (name.size() >= 2 && name[1] == ':')) return {};
    // Whole path parts are compared, so "a/../b.ogg" is refused while "a..b.ogg" passes.
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return {};
    return name;
}

std::filesystem::path FindNamed(const std::filesystem::path& folder, const std::string& written) {
    const std::string name = InsideName(written);
    if (name.empty()) return {};
    std::error_code failed;
    const std::filesystem::path exact = folder / name;
    if (std::filesystem::is_regular_file(exact, failed)) return exact;
    // Charts made on Windows name their files in any case.
    const std::string leaf = exact.filename().string();
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception. Only the last part of the name ignores case; the folders before it are looked up
    // as written.
    for (const auto& entry : std::filesystem::directory_iterator(exact.parent_path(), failed))
        if (entry.is_regular_file(failed) && SameIgnoringCase(entry.path().filename().string(), leaf))
            return entry.path();
    return {};
}

bool IsPlayableAudio(std::string_view head) {
    return engine::DetectSoundKind(head) != engine::SoundKind::Unknown;
}

}  // namespace chartfiles
