#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <random>
#include <thread>

#include "TempFolder.h"
#include "server/SqliteStore.h"

namespace {

using server::ScoreRecord;
using server::SqliteStore;

bool HasScore(SqliteStore& store, const ScoreRecord& wanted) {
    bool found = false;
    store.ForEachScore([&](const ScoreRecord& score) {
        found = found || (score.userId == wanted.userId && score.songId == wanted.songId &&
                          score.point == wanted.point);
    });
    return found;
}

// A score written without waiting is called back durable only once its batch is committed:
// a reader on a connection of its own already sees it from within the callback, before the
// writer goes on.
TEST(SqliteStore, AScoreIsCalledBackDurableOnlyOnceCommitted) {
    const TempFolder folder;
    SqliteStore store(folder / "server.db");
    ASSERT_TRUE(store.IsOpen());
    const std::vector<ScoreRecord> scores = {{7, "song1", 120, 1}, {8, "song1", 90, 2}, {7, "song2", 5, 3}};
    std::vector<std::promise<bool>> seen(scores.size());
    for (size_t i = 0; i < scores.size(); ++i) {
        store.SaveScoreThen(scores[i], [&store, &seen, &scores, i](bool durable) {
            seen[i].set_value(durable && HasScore(store, scores[i]));
        });
    }
    for (auto& one : seen) EXPECT_TRUE(one.get_future().get());
}

// Token checks are answered from memory after the first, but exactly as the database would
// answer them: per user, with the expiry, and a use written now and then survives a restart.
TEST(SqliteStore, TokenUsesAnswerFromMemoryAsTheDatabaseWould) {
    constexpr int64_t Hour = 3'600'000;
    constexpr int64_t Expiry = 48 * Hour;
    const TempFolder folder;
    const int64_t created = 1'000'000'000'000;
    auto store = std::make_unique<SqliteStore>(folder / "server.db");
    ASSERT_TRUE(store->AddToken(1, "hash-one", server::TokenKind::Write, created, 10));
    const auto use = [&](int64_t userId, const std::string& hash, int64_t now) {
        return store->UseToken(userId, hash, now, now - Expiry);
    };
    struct Check {
        int64_t userId;
        const char* hash;
        int64_t at;
        bool holds;
    };
    // Twice each: once read from the database, once from memory.
    for (const Check& check :
         {Check{1, "hash-one", created + Hour / 2, true}, Check{2, "hash-one", created + Hour / 2, false},
          Check{1, "hash-two", created + Hour / 2, false},
          Check{1, "hash-one", created + Expiry + 1, false}}) {
        EXPECT_EQ(use(check.userId, check.hash, check.at), check.holds) << check.userId << check.hash;
        EXPECT_EQ(use(check.userId, check.hash, check.at), check.holds) << check.userId << check.hash;
    }
    // Used a day later: written, so that the token lives two days from then, also after a
    // restart that empties the memory.
    const int64_t used = created + 24 * Hour;
    EXPECT_TRUE(use(1, "hash-one", used));
    store = std::make_unique<SqliteStore>(folder / "server.db");
    EXPECT_TRUE(use(1, "hash-one", used + Expiry - 1));
    EXPECT_FALSE(use(1, "hash-one", used + 2 * Expiry));
}

// Writes queued faster than they commit keep the writer committing batch after batch, each
// touching pages all over a large table, so a checkpoint beside it never reaches the end of the
// log: the log stays bounded all the same, the writer starting it over between two batches.
TEST(SqliteStore, TheLogStaysBoundedWhileBatchesComeBackToBack) {
    constexpr int64_t Players = 100'000;
    const TempFolder folder;
    SqliteStore store(folder / "server.db");
    ASSERT_TRUE(store.RunInTransaction([&] {
        for (int64_t id = 1; id <= Players; ++id) {
            if (!store.SaveScore({id, "song", 0, static_cast<uint64_t>(id)})) return false;
        }
        return true;
    }));
    std::atomic<int> queued{0};
    std::atomic<int> failed{0};
    std::mt19937 random(7);
    uint64_t seq = Players;
    uintmax_t largest = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        for (; queued < 4000; ++queued) {
            ++seq;
            store.SaveScoreThen(
                {static_cast<int64_t>(random() % Players) + 1, "song", static_cast<int64_t>(seq), seq},
                [&](bool durable) {
                    if (!durable) ++failed;
                    --queued;
                });
        }
        std::error_code missing;
        const uintmax_t size = std::filesystem::file_size(folder / "server.db-wal", missing);
        if (!missing) largest = std::max(largest, size);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    while (queued > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(failed.load(), 0);
    EXPECT_LT(largest, 64u << 20);
    EXPECT_GT(seq - Players, 20'000u);
}

// A user holds at most the newest tokens of each kind: a further one retires the oldest of its
// kind only, also when its uses were answered from memory.
TEST(SqliteStore, ATokenBeyondTheBoundRetiresTheOldestOfItsKind) {
    using server::TokenKind;
    const TempFolder folder;
    SqliteStore store(folder / "server.db");
    const int64_t now = 1'000'000'000'000;
    const auto use = [&](int64_t userId, const std::string& hash) {
        return store.UseToken(userId, hash, now, now - 1000);
    };
    for (const std::string hash : {"w1", "w2", "w3"})
        ASSERT_TRUE(store.AddToken(1, hash, TokenKind::Write, now, 3));
    ASSERT_TRUE(store.AddToken(1, "p1", TokenKind::Profile, now, 3));
    ASSERT_TRUE(store.AddToken(2, "other", TokenKind::Write, now, 3));
    for (const char* hash : {"w1", "w2", "w3", "p1"}) EXPECT_TRUE(use(1, hash)) << hash;

    ASSERT_TRUE(store.AddToken(1, "w4", TokenKind::Write, now, 3));
    ASSERT_TRUE(store.AddToken(1, "w5", TokenKind::Write, now, 3));
    struct Case {
        int64_t userId;
        const char* hash;
        bool holds;
    };
    for (const Case& c :
         {Case{1, "w1", false}, Case{1, "w2", false}, Case{1, "w3", true}, Case{1, "w4", true},
          Case{1, "w5", true}, Case{1, "p1", true}, Case{2, "other", true}}) {
        EXPECT_EQ(use(c.userId, c.hash), c.holds) << c.hash;
    }
}

}  // namespace
