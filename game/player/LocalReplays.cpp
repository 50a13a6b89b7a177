/*
 * Stores finished plays as replay files in two folders and reads them back for a song's ranking.
 * Save turns a replay into bytes once, writes them to "recent" under a time-ordered name, trims
 * that folder, and may then replace the chart's file in "best". The last replay saved is also held
 * in memory, so Last reads no file. BestOf scans both folders through Load and merges what it
 * finds.
 */
#include "game/player/LocalReplays.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/OwnFiles.h"
#include "game/common/PersistentData.h"
#include "game/play/ReplayFormat.h"

namespace {

constexpr const char* Extension = ".fbr";

// The one slot that Save fills and Last shows, built on first use.
std::optional<LocalReplays::Entry>& LastEntry() {
    static std::optional<LocalReplays::Entry> last;
    return last;
}

std::filesystem::path Folder(const char* name) {
    return PersistentData::File("replays") / name;
}

// A name that sorts in the order the plays were kept: the wall clock in microseconds.
std::string RecentName(const play::Replay& replay) {
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    std::string stamp = std::to_string(now);
    // Padding to 20 digits makes text order equal number order: 1700000000000000 becomes
    // 00001700000000000000. The min keeps the unsigned subtraction from wrapping.
    stamp.insert(0, 20 - std::min<std::size_t>(stamp.size(), 20), '0');
    return stamp + "-" + replay.chart.hash.substr(0, 12) + Extension;
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened, such as one not made yet, gives an
    // empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == Extension && entry.is_regular_file(error))
            files.push_back(entry.path());
    // Directory order is unspecified; DropOldRecent relies on the oldest name coming first.
    std::sort(files.begin(), files.end());
    return files;
}

bool Write(const std::filesystem::path& file, const std::string& bytes) {
    std::string reason;
    // The && stops at the first failure, so reason belongs to the step that failed.
    if (engine::MakeOwnerFolder(file.parent_path(), &reason) && engine::ReplaceFile(file, bytes, &reason))
        return true;
    engine::LogError("replay: cannot write " + file.string() + ": " + reason);
    return false;
}

void DropOldRecent(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files = FilesIn(folder);
    if (files.size() <= LocalReplays::RecentKept) return;
    std::error_code error;
    // With 52 files and 50 kept, i takes 0 and 1, the two oldest. Adding on the left avoids an
    // unsigned subtraction.
    for (std::size_t i = 0; i + LocalReplays::RecentKept < files.size(); ++i)
        std::filesystem::remove(files[i], error);
}

}  // namespace

bool LocalReplays::Save(const play::Replay& replay) {
    // An earlier play's replay must not pass for this one's.
    LastEntry().reset();
    if (PersistentData::File("replays").empty()) return false;
    const std::string bytes = play::ReplayFormat::File(replay);
    const std::filesystem::path recent = Folder("recent") / RecentName(replay);
    const bool written = Write(recent, bytes);
    if (written) {
        // Set only after a successful write, so Last stays empty when the recent file could not be
        // kept. Trimming comes after the write, so the new file counts among those kept.
        LastEntry() = Entry{recent, replay};
        DropOldRecent(recent.parent_path());
    }
    // A practice at another rate is no chart's best.
    if (replay.settings.rate != 1) return written;
    // The hash names the chart and is plain hex: safe as a file name.
    const std::filesystem::path best = Folder("best") / (replay.chart.hash + Extension);
    std::error_code error;
    // Asking exists first spares the warning that Load would log for a chart's first play. A best
    // file that cannot be read counts as none and is replaced.
    std::optional<play::Replay> old = std::filesystem::exists(best, error) ? Load(best) : std::nullopt;
    // On a tie the older play stays. Write stands before written so that the best file is tried
    // even if the recent one failed; true needs both.
    if (!old || ScoreOf(replay) > ScoreOf(*old)) return Write(best, bytes) && written;
    return written;
}

const std::optional<LocalReplays::Entry>& LocalReplays::Last() {
    return LastEntry();
}

std::optional<play::Replay> LocalReplays::Load(const std::filesystem::path& file) {
    std::string reason;
    const std::optional<std::string> bytes =
        engine::ReadRegularFile(file, play::ReplayFormat::MaxFileBytes, &reason);
    if (!bytes) {
        engine::LogWarning("replay: cannot read " + file.string() + ": " + reason);
        return std::nullopt;
    }
    play::ReplayReading reading = play::ReplayFormat::Read(*bytes);
    if (!reading.replay) engine::LogWarning("replay: " + file.string() + ": " + reading.error);
    // When reading failed this is an empty optional, so the caller gets none after the warning.
    return std::move(reading.replay);
}

std::vector<LocalReplays::Entry> LocalReplays::BestOf(std::string_view songId) {
    std::vector<Entry> plays;
    if (PersistentData::File("replays").empty()) return plays;
    // A best play is also among the recent ones while they keep it: listed once.
    std::set<std::pair<std::string, std::string>> seen;
    for (const char* folder : {"best", "recent"}) {
        for (const std::filesystem::path& file : FilesIn(Folder(folder))) {
            std::optional<play::Replay> replay = Load(file);
            if (!replay || replay->chart.songId != songId) continue;
            // Date, chart hash and score identify a play. "best" is scanned first, so a play found
            // twice is listed with its best file, which trimming does not touch.
            if (!seen.insert({replay->date, replay->chart.hash + std::to_string(ScoreOf(*replay))}).second)
                continue;
            plays.push_back({file, std::move(*replay)});
        }
    }
    // Plays with equal scores keep scan order: best files first, then recent ones from the oldest.
    // A replay without figures counts as 0.
    std::stable_sort(plays.begin(), plays.end(),
                     [](const Entry& a, const Entry& b) { return ScoreOf(a.replay) > ScoreOf(b.replay); });
    if (plays.size() > ListedBest) plays.resize(ListedBest);
    return plays;
}
