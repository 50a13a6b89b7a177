// Replies of the game server: the envelope, its head, the ranking rows and the token.

#include <optional>

#include "FuzzInput.h"
#include "game/online/ServerMsg.h"
#include "game/online/ServerRequest.h"
#include "game/online/ServerToken.h"
#include "game/online/Server_Head_msg.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view borrows the fuzzer's bytes without copying, and they need not end in a zero byte,
    // so the parsers have to respect its length.
    const std::string_view body = fuzz::Text(data, size);
    (void)ServerToken::Masked(body);
    (void)ServerManager::ServerRequest::Server_data::Parse(body);
    const std::optional<ServerManager::ServerMsg> envelope = ServerManager::ServerMsg::Parse(body);
    // Head and data exist only in a parsed envelope. The raw body was already given to the
    // Server_data parser above, so that parser is exercised even by input that stops here.
    if (!envelope) return 0;
    (void)ServerManager::Server_Head_msg::Parse(envelope->head);
    (void)ServerManager::ServerRequest::Server_data::Parse(envelope->data);
    return 0;
}
