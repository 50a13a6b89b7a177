// What the social sign-in reads from outside: the redirect's query, the provider's token
// answer, the kept token file and the graph's user information.

#include "FuzzInput.h"
#include "engine/social/AccessToken.h"
#include "engine/social/LoopbackRedirect.h"
#include "game/toolkit/FBGraphUser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    (void)engine::ParseQuery(text);
    if (const auto token = engine::ReadTokenAnswer(text)) {
        // What is kept reads back as it was.
        const auto kept = engine::ReadStoredToken(engine::StoredTokenText(*token));
        if (!kept || kept->token != token->token || kept->userId != token->userId) __builtin_trap();
    }
    (void)engine::ReadStoredToken(text);
    (void)TavrentTools::ReadGraphUser(text);
    return 0;
}
