#pragma once
// The song rankings of the game server: the panel's rows with the player's own row, and the
// small strip around the player's rank. The lists live for the process and each successful
// load replaces one wholesale.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/online/ServerRequest.h"

class RankingData {
public:
    using Row = ServerManager::ServerRequest::Server_data;
    using Rows = std::vector<Row>;
    using ListCallback = std::function<void(bool success, std::optional<Rows> rows)>;
    using RowCallback = std::function<void(bool success, std::optional<Row> row)>;

    RankingData() = delete;

    // ---- The lists
    // The lists hold the ranked rows only: the own row the server adds after them goes to
    // mPlayerInfo, or a player ranked among them would be listed twice.
    static std::optional<Rows>& mListRankingData();   // the panel's rows
    static std::optional<Row>& mPlayerInfo();         // the own row of that ranking
    static std::optional<Rows>& mSmallRankingList();  // the strip's rows
    // The row at index, or null when the list is absent or shorter.
    static const Row* GetRankingInfo(int index);
    static const Row* GetSmallRankingData(int index);

    // ---- Rows from the "data" text of a ranking reply
    // Brackets removed, split at each "},"; pieces that are no row are logged and left out.
    static Rows ParsedataList(std::string_view data);
    // Brackets removed, one row; none for an empty text.
    static std::optional<Row> Parsedata(std::string_view data);

    // ---- Requests
    // noReply runs when the transfer got no reply at all (see ServerRequest).
    static void GetRankingList(std::string_view user_id, std::string_view song_id, std::string_view skip,
                               std::string_view limit, ListCallback callback,
                               ServerManager::ServerRequest::NoReply noReply = {});
    // The own row alone (skip 0, limit 0); it may be absent.
    static void GetUserRankingInfo(std::string_view user_id, std::string_view song_id, RowCallback callback);
    // The panel: the top number + 5 rows and the own row.
    static void GetRankingData(std::string_view user_id, std::string_view song_id, int number,
                               RowCallback loaded, ServerManager::ServerRequest::NoReply noReply = {});
    // The strip: 11 rows centred on the own rank (ranks 1 to 11 for the first six); sets
    // "text_player_rank" to the own rank on the way ("-" without a score).
    static void GetSmallRanking(std::string_view user_id, std::string_view song_id,
                                std::function<void(bool)> isLoaded);
    // The rank the strip is centred on: the own rank, 10 without one, at least 6.
    static int StripCentre(const std::optional<Row>& own);
    // The own row the server adds after the ranked ones when it knows the asking player.
    static std::optional<Row> TakeOwnRow(std::string_view user_id, Rows& rows);
};
