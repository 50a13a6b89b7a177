#pragma once
// The browser's end of a sign-in, in place of the desktop's loopback port: the provider's page
// opens in a tab of its own and sends the player back to the game's own address
// (/play/?code=...&state=...) in that tab, which hands the query to the game's tab over a
// broadcast channel and closes (index.html). The game's tab never leaves, so the verifier and
// the sign-in's callback wait in it, as on the desktop; a query without the sign-in's state is
// not taken.

#include <optional>
#include <string>

#include "engine/social/LoopbackRedirect.h"

namespace engine {

class PageRedirect {
public:
    using Query = LoopbackRedirect::Query;

    // Waits for the query whose "state" is `state`; the path is the page's own.
    bool Start(const std::string& path, std::string state);
    // The page's folder: "http://host:port/play/".
    std::string RedirectUri() const;
    // The query once the player came back; handed out once.
    std::optional<Query> Take();
    void Stop();

private:
    std::string state;
    bool listening = false;
};

}  // namespace engine
