/*
 * Loads song rankings through ServerRequest, turns the reply text into rows and keeps them for the
 * ranking cells. GetRankingData fills the panel with one request. GetSmallRanking needs two in
 * sequence, since the own rank from the first decides which rows the second asks for. In both,
 * TakeOwnRow must run before the rows are stored, so that the extra own row does not appear as a
 * ranked one. A failed load leaves the stored lists untouched.
 */
#include "game/online/RankingData.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/common/NumberText.h"
#include "game/common/SceneFind.h"
#include "game/contract/ObjectNames.h"

namespace {

using ServerManager::ServerRequest;

std::string WithoutBrackets(std::string_view data) {
    std::string text(data);
    std::erase_if(text, [](char c) { return c == '[' || c == ']'; });
    return text;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

// The static inside the function is built at the first call. An empty optional means that nothing
// has loaded yet, unlike a loaded list without rows.
std::optional<RankingData::Rows>& RankingData::mListRankingData() {
    static std::optional<Rows> rows;
    return rows;
}

std::optional<RankingData::Row>& RankingData::mPlayerInfo() {
    static std::optional<Row> row;
    return row;
}

std::optional<RankingData::Rows>& RankingData::mSmallRankingList() {
    static std::optional<Rows> rows;
    return rows;
}

const RankingData::Row* RankingData::GetRankingInfo(int index) {
    const auto& rows = mListRankingData();
    // The cast to int is done so that size and index compare as signed values; negative indexes
    // are already refused before it.
    if (!rows || index < 0 || index >= static_cast<int>(rows->size())) return nullptr;
    return &(*rows)[static_cast<size_t>(index)];
}

const RankingData::Row* RankingData::GetSmallRankingData(int index) {
    const auto& rows = mSmallRankingList();
    if (!rows || index < 0 || index >= static_cast<int>(rows->size())) return nullptr;
    return &(*rows)[static_cast<size_t>(index)];
}

RankingData::Rows RankingData::ParsedataList(std::string_view data) {
    std::string text = WithoutBrackets(data);
    // Only the comma after a closing brace becomes a separator, so commas between members survive:
    // {"a":1},{"b":2} turns into {"a":1}@{"b":2}.
    for (size_t at = text.find("},"); at != std::string::npos; at = text.find("},", at + 2))
        text[at + 1] = '@';
    engine::Log(text);
    Rows rows;
    // Without this, an empty reply would pass through the loop as one blank piece and be logged as
    // a bad row.
    if (IsBlank(text)) return rows;
    size_t start = 0;
    for (size_t end = 0; end != std::string::npos; start = end + 1) {
        end = text.find('@', start);
        // For the last piece end is npos, and substr cuts the oversized length down to the rest of
        // the text. The loop stops after that piece.
        const std::string_view piece = std::string_view(text).substr(start, end - start);
        if (auto row = Row::Parse(piece)) {
            rows.push_back(std::move(*row));
        } else {
            engine::LogError("A ranking row is not understood: " + std::string(piece));
        }
    }
    return rows;
}

std::optional<RankingData::Row> RankingData::Parsedata(std::string_view data) {
    const std::string text = WithoutBrackets(data);
    if (IsBlank(text)) return std::nullopt;
    auto row = Row::Parse(text);
    if (!row) engine::LogError("The own ranking row is not understood: " + text);
    return row;
}

void RankingData::GetRankingList(std::string_view user_id, std::string_view song_id, std::string_view skip,
                                 std::string_view limit, ListCallback callback,
                                 ServerRequest::NoReply noReply) {
    ServerRequest::Get_OneSondRanking(
        user_id, song_id, skip, limit,
        [callback = std::move(callback)](bool success, std::string text) {
            // On failure the text is a message for the log, not rows, so it is never parsed.
            if (!success) {
                engine::LogWarning(text);
                callback(false, std::nullopt);
                return;
            }
            callback(true, ParsedataList(text));
        },
        std::move(noReply));
}

void RankingData::GetUserRankingInfo(std::string_view user_id, std::string_view song_id,
                                     RowCallback callback) {
    ServerRequest::Get_OneSondRanking(user_id, song_id, "0", "0",
                                      [callback = std::move(callback)](bool success, std::string text) {
                                          if (!success) {
                                              engine::LogWarning(text);
                                              callback(false, std::nullopt);
                                              return;
                                          }
                                          // Success with no row is a valid outcome: the request
                                          // worked, but the reply held no own row or one that
                                          // could not be read.
                                          callback(true, Parsedata(text));
                                      });
}

void RankingData::GetRankingData(std::string_view user_id, std::string_view song_id, int number,
                                 RowCallback loaded, ServerRequest::NoReply noReply) {
    // A number of 20 asks for 25 rows from the top. The user id is copied into the callback
    // because the view may no longer be valid when the reply comes.
    GetRankingList(
        user_id, song_id, "0", std::to_string(number + 5),
        [user = std::string(user_id), loaded = std::move(loaded)](bool success, std::optional<Rows> rows) {
            if (!success || !rows) return loaded(false, std::nullopt);
            // The own row is cut out of rows before they are moved into the list. It is assigned
            // even when absent, so a previous player's row does not linger beside a new list.
            mPlayerInfo() = TakeOwnRow(user, *rows);
            mListRankingData() = std::move(rows);
            loaded(true, mPlayerInfo());
        },
        std::move(noReply));
}

std::optional<RankingData::Row> RankingData::TakeOwnRow(std::string_view user_id, Rows& rows) {
    // The server sends no own row for an asker it does not know: the last row is then a stranger's.
    if (user_id.empty() || rows.empty() || rows.back().user_id != user_id) return std::nullopt;
    // Moved out before pop_back destroys the element it came from.
    std::optional<Row> own = std::move(rows.back());
    rows.pop_back();
    return own;
}

int RankingData::StripCentre(const std::optional<Row>& own) {
    // A missing row and a rank that is no number both fall back to 10. Rank 3 gives 6, and rank 20
    // stays 20.
    const int rank = own ? NumberText::ParseInt(own->rank).value_or(10) : 10;
    return rank <= 6 ? 6 : rank;
}

void RankingData::GetSmallRanking(std::string_view user_id, std::string_view song_id,
                                  std::function<void(bool)> isLoaded) {
    GetUserRankingInfo(user_id, song_id,
                       [user = std::string(user_id), song = std::string(song_id),
                        isLoaded = std::move(isLoaded)](bool success, std::optional<Row> own) mutable {
                           if (!success) {
                               engine::LogWarning("The own ranking row did not load.");
                               return isLoaded(false);
                           }
                           const int centre = StripCentre(own);
                           // The label has its own fallback of 0, shown as "-", so the 10 used for
                           // centring never appears as the player's rank.
                           const int rank = own ? NumberText::ParseInt(own->rank).value_or(0) : 0;
                           SceneFind::SetText(SceneFind::Named(ObjectNames::PlayerRank),
                                              rank > 0 ? std::to_string(rank) : "-");
                           // Five rows go before the centre: rank 20 skips 14 and receives places
                           // 15 to 25, while rank 3 is centred on 6, skips 0 and receives 1 to 11.
                           // Without a rank, centre 10 gives places 5 to 15. The enclosing lambda
                           // is mutable so that isLoaded can be moved on into this request.
                           GetRankingList(
                               user, song, std::to_string(centre - 6), "11",
                               [user, isLoaded = std::move(isLoaded)](bool loaded, std::optional<Rows> rows) {
                                   if (!loaded || !rows) {
                                       engine::LogWarning("The ranking strip did not load.");
                                       return isLoaded(false);
                                   }
                                   // The returned row is dropped on purpose, as the rank label is
                                   // already set; the call serves to remove the extra row from the
                                   // strip.
                                   TakeOwnRow(user, *rows);
                                   mSmallRankingList() = std::move(rows);
                                   isLoaded(true);
                               });
                       });
}
