/*
 * Reads a song's files from an opened archive or from a folder on disk behind one interface. The
 * factories decide which: a set `archive` selects the archive branch in ChartFiles and Fetch,
 * otherwise `charts` and `origin` are used. Failures come back through `error`, which is not
 * cleared on success, so callers should pass it in empty.
 */
#include "game/library/SongSource.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "game/library/ChartFiles.h"
#include "game/play/readers/ReaderLimits.h"
#include "game/play/readers/ZipArchive.h"

namespace {

bool ReadWhole(const std::filesystem::path& path, std::uint64_t limit, std::string& bytes,
               std::string& error) {
    std::error_code failed;
    const auto size = std::filesystem::file_size(path, failed);
    // Checked before the size is used, because a failed file_size returns the largest possible
    // value and would be reported as too large.
    if (failed) {
        error = "\"" + path.filename().string() + "\" cannot be read: " + failed.message();
        return false;
    }
    if (size > limit) {
        error = "\"" + path.filename().string() + "\" is too large";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    // The buffer takes the size measured above. A file that shrank since then gives a short read
    // and fails below; an empty file reads 0 bytes and succeeds.
    bytes.assign(size, '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        error = "\"" + path.filename().string() + "\" cannot be read";
        return false;
    }
    return true;
}

}  // namespace

// Defined here, where ZipArchive is complete. The header only declares it, and unique_ptr needs
// the full type to delete the archive.
SongSource::~SongSource() = default;

std::unique_ptr<SongSource> SongSource::FromArchive(const std::filesystem::path& path, std::string& error) {
    auto archive = play::ZipArchive::OpenFile(path, error);
    if (!archive) return nullptr;
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<SongSource> source(new SongSource());
    source->origin = path;
    source->archive = std::move(archive);
    return source;
}

std::unique_ptr<SongSource> SongSource::FromFolder(const std::filesystem::path& folder,
                                                   const std::vector<std::filesystem::path>& charts) {
    std::unique_ptr<SongSource> source(new SongSource());
    source->origin = folder;
    source->charts = charts;
    return source;
}

// All or nothing: one unreadable chart drops those already read. An empty result with `error`
// still empty means there were no chart files.
std::vector<SongSource::File> SongSource::ChartFiles(std::string& error) const {
    std::vector<File> files;
    if (archive) {
        for (const auto& entry : archive->Entries()) {
            if (!chartfiles::IsChartFile(entry.name)) continue;
            File file{entry.name, {}};
            // The size listed in the archive is tested before unpacking, so an oversized chart is
            // not expanded into memory.
            if (entry.size > play::limits::MaxChartFileBytes) {
                error = "\"" + entry.name + "\" is larger than 32 MiB";
                return {};
            }
            if (!archive->Read(entry, file.bytes, error)) return {};
            files.push_back(std::move(file));
        }
        return files;
    }
    for (const auto& chart : charts) {
        File file{chart.filename().string(), {}};
        if (!ReadWhole(chart, play::limits::MaxChartFileBytes, file.bytes, error)) return {};
        files.push_back(std::move(file));
    }
    return files;
}

// `written` comes from a chart, so it is first reduced to a name inside the song's folder; an
// empty result means there is none. The error quotes at most 200 bytes of it.
bool SongSource::Fetch(const std::string& written, File& file, std::string& error) const {
    const std::string name = chartfiles::InsideName(written);
    if (name.empty()) {
        error = "\"" + written.substr(0, 200) + "\" would lie outside the song's folder";
        return false;
    }
    if (archive) {
        const auto& entries = archive->Entries();
        // The exact name is searched through all entries before case is ignored. With both
        // "BG.png" and "bg.png" present, a chart asking for "bg.png" gets that one, whatever their
        // order.
        auto found =
            std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == name; });
        if (found == entries.end())
            found = std::find_if(entries.begin(), entries.end(),
                                 [&](const auto& e) { return chartfiles::SameIgnoringCase(e.name, name); });
        if (found == entries.end()) {
            error = "\"" + name + "\" is not in the archive";
            return false;
        }
        // Reports the name as stored, which can differ in case from what the chart wrote.
        file.name = found->name;
        return archive->Read(*found, file.bytes, error);
    }
    const std::filesystem::path path = chartfiles::FindNamed(origin, name);
    std::error_code failed;
    if (path.empty()) {
        error = "\"" + name + "\" is not in the song's folder";
        return false;
    }
    // Tested before reading, because opening a link would read the file it points to.
    if (std::filesystem::is_symlink(path, failed)) {
        error = "\"" + name + "\" is a link";
        return false;
    }
    file.name = std::filesystem::relative(path, origin).generic_string();
    return ReadWhole(path, play::limits::MaxZipUnpackedBytes, file.bytes, error);
}
