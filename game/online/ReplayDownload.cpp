/*
 * Sends one GET and turns its response into either a replay or a text for the player. Fetch builds
 * the address and owns the callback, while Read checks the response in order: transport, status,
 * format, then song. Details go to the log only; the caller gets one of the fixed texts.
 */
#include "game/online/ReplayDownload.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/online/GameServerHttp.h"
#include "game/online/ServerUrl.h"
#include "game/play/ReplayFormat.h"

namespace {

ReplayDownload::Result Read(const engine::HttpResponse& response, const std::string& songId,
                            const std::string& url) {
    // Tested first, because without a reply there is no status to judge.
    if (response.outcome == engine::HttpResponse::Outcome::TransportError) {
        engine::LogWarning("replay: " + url + " got no reply: " + response.error);
        return {std::nullopt, ReplayDownload::FailedText};
    }
    // Taken before the general status check: a 404 means there is no replay and is not logged,
    // while a 500 is logged as a failure.
    if (response.status == 404) return {std::nullopt, ReplayDownload::MissingText};
    if (!response.Ok()) {
        engine::LogWarning("replay: " + url + " answered " + std::to_string(response.status));
        return {std::nullopt, ReplayDownload::FailedText};
    }
    play::ReplayReading reading = play::ReplayFormat::Read(response.body);
    if (!reading.replay) {
        engine::LogWarning("replay: " + url + " is no replay: " + reading.error);
        return {std::nullopt, ReplayDownload::UnreadableText};
    }
    // A well-formed file is still refused when its chart names another song.
    if (reading.replay->chart.songId != songId) {
        engine::LogWarning("replay: " + url + " holds a replay of \"" + reading.replay->chart.songId + "\"");
        return {std::nullopt, ReplayDownload::UnreadableText};
    }
    return {std::move(reading.replay), {}};
}

}  // namespace

std::shared_ptr<engine::HttpTransfer> ReplayDownload::Fetch(std::string_view user_id,
                                                            std::string_view song_id, Callback done) {
    const std::string url = ServerUrl::Url_SongReplay(user_id, song_id);
    // Shared because two paths may need the callback: the response handler and the check for a
    // transfer that did not start.
    auto answer = std::make_shared<Callback>(std::move(done));
    // The handler owns copies of the address and song id, since the caller's views may be gone
    // when the reply comes.
    const auto transfer = GameServerHttp::Send(
        {.method = engine::HttpRequest::Method::Get,
         .url = url,
         .maxBodyBytes = play::ReplayFormat::MaxFileBytes},
        url, [answer, url, song = std::string(song_id)](const engine::HttpResponse& response) {
            if (*answer) (*answer)(Read(response, song, url));
        });
    if (!transfer && *answer) (*answer)({std::nullopt, FailedText});
    return transfer;
}
