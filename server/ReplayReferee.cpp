/*
 * Turns an uploaded replay into a score by playing it back, or into a refusal with its reason.
 * Load fills the chart map once; Judge is const and only looks songs up in it. Judge's checks run
 * from cheap to costly, so the playback happens only for a replay that has passed the limits on
 * size, song, rate and life.
 */
#include "server/ReplayReferee.h"

#include <fstream>
#include <iterator>

#include "common/UrlSafeText.h"
#include "game/play/ReplayCheck.h"
#include "game/play/ReplayFormat.h"

namespace server {

namespace {

constexpr std::size_t MaxChartBytes = 16 << 20;

// Comes back empty for a missing, oversized or unopenable file, so Load treats these like a chart
// that does not parse.
std::optional<std::string> ReadChart(const std::filesystem::path& file) {
    std::error_code error;
    // With an error_code neither call throws; a failed file_size returns the largest uintmax_t,
    // which is over the limit and so refused too.
    if (!std::filesystem::is_regular_file(file, error) ||
        std::filesystem::file_size(file, error) > MaxChartBytes)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A failed open sets failbit without eofbit, so it ends here and not as an empty text.
    if (!in && !in.eof()) return std::nullopt;
    return text;
}

ReplayReferee::Verdict Refuse(std::string why) {
    return {std::nullopt, std::move(why), {}};
}

}  // namespace

ReplayReferee ReplayReferee::Load(const SongCatalogue& catalogue, const std::filesystem::path& chartFolder,
                                  std::string* skipped) {
    ReplayReferee referee;
    catalogue.ForEach([&](const std::string& songId, const SongCatalogue::Song& song) {
        const std::optional<std::string> text = ReadChart(chartFolder / (song.chartName + ".json"));
        std::optional<play::PlayChart> chart = text ? play::PlayChart::FromJson(*text) : std::nullopt;
        if (!chart) {
            if (skipped) *skipped += (skipped->empty() ? "" : ", ") + songId;
            return;
        }
        referee.charts.emplace(songId, Song{std::move(*chart), song.life});
    });
    return referee;
}

ReplayReferee::Verdict ReplayReferee::Judge(const std::string& songId, std::string_view field) const {
    const auto found = charts.find(songId);
    if (found == charts.end()) return Refuse("no chart to check the replay on");
    if (field.size() > MaxFieldBytes) return Refuse("the replay is too large");
    std::optional<std::string> packed = fourbeat::FromBase64Url(field);
    if (!packed) return Refuse("the replay is not base64url");
    const play::ReplayReading reading = play::ReplayFormat::Read(*packed, MaxDocumentBytes);
    if (!reading.replay) return Refuse(reading.error);
    const play::Replay& replay = *reading.replay;
    if (replay.chart.songId != songId) return Refuse("the replay is of another song");
    // The game ranks no practice: a play at another speed of the music is one.
    if (replay.settings.rate != 1) return Refuse("the replay is a practice at another rate than 1");
    // A play begins with the song's life, and the extra-life offer's at most; a revive gives the song's.
    const Song& song = found->second;
    // The sum itself is still allowed; only more than that is refused.
    if (replay.life > song.life + play::Scoreboard::ExtraLife)
        return Refuse("the replay begins with more life");
    for (const play::ReplayRevive& revive : replay.revives)
        if (revive.life > song.life) return Refuse("a revive of the replay gives more life");
    const play::ReplayVerdict verdict = play::ReplayCheck::Run(song.chart, replay);
    // Known only from the run's verdict, so the score must not be used before this test.
    if (!verdict.sameChart) return Refuse("the replay is of another chart");
    return {verdict.figures.score, {}, std::move(*packed)};
}

}  // namespace server
