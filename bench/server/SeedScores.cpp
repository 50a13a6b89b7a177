// fourbeat-server-seed: fills one song of a server database with many players' scores, for
// the ranking benchmark. Also writes "user_id token" lines for the first players so that the
// benchmark can sign uploads.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "server/Secrets.h"
#include "server/SqliteStore.h"

namespace {

// db and tokens have no default because the user must name both files; ParseArgs refuses to go on
// while either is empty.
struct SeedOptions {
    std::string db;
    std::string song = "bench";
    long count = 1'000'000;
    std::string tokens;
    long tokenCount = 10'000;
};

// Reads the arguments as option and value pairs and stops at the first unknown option. When an
// option is repeated, the last value counts.
bool ParseArgs(int argc, char** argv, SeedOptions& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const std::string value = argv[i + 1];
        if (arg == "--db") {
            options.db = value;
        } else if (arg == "--song") {
            options.song = value;
        } else if (arg == "--count") {
            options.count = std::stol(value);
        } else if (arg == "--tokens") {
            options.tokens = value;
        } else if (arg == "--token-count") {
            options.tokenCount = std::stol(value);
        } else {
            return false;
        }
    }
    // argc counts the program name too, so complete pairs make it odd. "--db x --tokens" gives 4:
    // the loop never reaches the lone option, and this test refuses it.
    return argc % 2 == 1 && !options.db.empty() && !options.tokens.empty() && options.count > 0;
}

}  // namespace

int main(int argc, char** argv) {
    SeedOptions options;
    if (!ParseArgs(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: fourbeat-server-seed --db FILE --tokens FILE [--song ID] [--count N] "
                     "[--token-count N]\n");
        return 2;
    }
    server::SqliteStore store(options.db);
    if (!store.IsOpen()) return 1;
    std::ofstream tokens(options.tokens);
    // The fixed seed repeats the same names and points on each run with the same count. Tokens
    // come from server::NewToken, not from this generator.
    std::mt19937 random(42);
    std::uniform_int_distribution<int64_t> points(0, 1'000'000);
    const char letters[] = "qwertyuiopasdfghjklzxcvbnm";
    // Tokens count as used now, as if every player had just signed in.
    const int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    // All rows go into one transaction, which spares SQLite a commit for each of them. The first
    // failed write ends the loop by returning false.
    const bool seeded = store.RunInTransaction([&] {
        for (long i = 0; i < options.count; ++i) {
            server::NewUser user;
            // The array holds 26 letters and a closing zero byte; % 26 never picks that byte.
            for (int c = 0; c < 6; ++c) user.userName += letters[random() % 26];
            user.userName[0] = static_cast<char>(user.userName[0] - 'a' + 'A');
            // Six random letters can repeat among a million players; the index keeps this field
            // distinct.
            user.imei = "bench" + std::to_string(i);
            const std::string token = server::NewToken();
            // The store is handed only the hash, so the plain token has to be written out below
            // for a client to sign with it.
            const auto userId = store.CreateUser(user, server::HashToken(token), nowMs);
            if (!userId) return false;
            if (!store.SaveScore({*userId, options.song, points(random), static_cast<uint64_t>(i + 1)}))
                return false;
            if (i < options.tokenCount) tokens << *userId << ' ' << token << '\n';
        }
        return true;
    });
    // A stream that failed to open or to write stays failed, so one test after the loop covers
    // both.
    if (!seeded || !tokens) {
        std::fprintf(stderr, "fourbeat-server-seed: seeding failed\n");
        return 1;
    }
    std::printf("fourbeat-server-seed: %ld scores for song %s\n", options.count, options.song.c_str());
    return 0;
}
