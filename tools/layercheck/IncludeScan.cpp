/*
 * Walks the checked source trees under a root and turns each quoted include that breaks the folder
 * table into a record with file, line, path and reason. ScanTree gathers and sorts the files, then
 * ScanFile reads each one line by line, and the folder rules judge the pair of including and
 * included folder. Nothing is kept between calls; the results travel in one vector that ScanFile
 * appends to.
 */
#include "tools/layercheck/IncludeScan.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>
#include <system_error>

#include "tools/layercheck/FolderRules.h"

namespace layercheck {
namespace {

namespace fs = std::filesystem;

constexpr std::array CheckedTrees{"common", "engine", "game", "app", "server", "tools"};
constexpr std::array SourceExtensions{".h", ".hpp", ".cpp", ".cc", ".inl"};

bool IsSource(const fs::path& path) {
    const std::string extension = path.extension().string();
    return std::find(SourceExtensions.begin(), SourceExtensions.end(), extension) != SourceExtensions.end();
}

// The path of a quoted include on this line, or empty: `#include "a/b.h"`, `# include "a/b.h"`.
std::string_view QuotedInclude(std::string_view line) {
    // Shared by the three gaps where blanks may stand: before the #, after it, and before the
    // quote.
    auto skipSpace = [&] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    skipSpace();
    if (!line.starts_with('#')) return {};
    line.remove_prefix(1);
    skipSpace();
    if (!line.starts_with("include")) return {};
    line.remove_prefix(7);
    skipSpace();
    if (!line.starts_with('"')) return {};
    line.remove_prefix(1);
    // An unclosed quote gives the same empty result as a line without an include.
    const std::size_t end = line.find('"');
    return end == std::string_view::npos ? std::string_view{} : line.substr(0, end);
}

std::string Reason(const std::string& from, const std::string& to) {
    // MayInclude refuses an unlisted folder everything but itself, so the message points to the
    // table instead of an empty list.
    if (!IsKnownFolder(from))
        return from + " is not in the folder table (tools/layercheck/FolderRules.cpp): place it there";
    std::string reason = from + " may not use " + to + "; it may use";
    const std::vector<std::string_view> allowed = AllowedFor(from);
    if (allowed.empty()) reason += " nothing else";
    for (std::size_t i = 0; i < allowed.size(); ++i) reason += (i ? ", " : " ") + std::string(allowed[i]);
    return reason;
}

void ScanFile(const fs::path& root, const fs::path& file, std::vector<WrongInclude>& wrong) {
    // Forward slashes on every platform, since FolderOf splits on '/' and the table's names start
    // at the root.
    const std::string relative = fs::relative(file, root).generic_string();
    const std::string from = FolderOf(relative);
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // This view points into line, so it is copied into the record before the next getline
        // overwrites it.
        const std::string_view include = QuotedInclude(line);
        // A bare name is the folder's own header or a test helper found by the build.
        if (include.find('/') == std::string_view::npos) continue;
        // "engine/core/Engine.h" gives "engine/core".
        const std::string to = FolderOf(include);
        if (MayInclude(from, to)) continue;
        wrong.push_back({relative, number, std::string(include), Reason(from, to)});
    }
}

}  // namespace

std::vector<WrongInclude> ScanTree(const fs::path& root) {
    std::vector<fs::path> files;
    for (const char* tree : CheckedTrees) {
        // With an error code a missing tree does not throw; it just adds no files.
        std::error_code error;
        for (fs::recursive_directory_iterator it(root / tree, error), end; !error && it != end;
             it.increment(error))
            if (it->is_regular_file() && IsSource(it->path())) files.push_back(it->path());
    }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<WrongInclude> wrong;
    for (const fs::path& file : files) ScanFile(root, file, wrong);
    return wrong;
}

std::string Describe(const WrongInclude& wrong) {
    return wrong.file + ":" + std::to_string(wrong.line) + ": #include \"" + wrong.include +
           "\": " + wrong.reason;
}

}  // namespace layercheck
