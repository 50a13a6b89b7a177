/*
 * Collects the queries that returning sign-in tabs broadcast and hands over the one that belongs
 * to the current sign-in. The JavaScript side keeps one channel and one queue on Module, shared by
 * all PageRedirect objects on the page, while each object holds its own expected state. Start must
 * come first, since Take answers nothing until it has run. Take then works through the queue when
 * called and never waits.
 */
#include "engine/social/web/PageRedirect.h"

#include <emscripten.h>

#include <cstdlib>

namespace engine {
namespace {

// clang-format off
// The queries the returning tabs sent, the last few only.
EM_JS(void, ListenForReturns, (), {
    if (Module["signInReturns"]) return;
    Module["signInReturns"] = [];
    const channel = new BroadcastChannel("fourbeat-sign-in");
    channel.onmessage = (message) => {
        if (typeof message.data !== "string") return;
        const returns = Module["signInReturns"];
        returns.push(message.data);
        if (returns.length > 8) returns.shift();
    };
    Module["signInChannel"] = channel;
});
// The oldest query not yet taken, or null; the caller frees it.
EM_JS(char*, TakeReturn, (), {
    const returns = Module["signInReturns"];
    if (!returns || !returns.length) return 0;
    const text = returns.shift();
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
EM_JS(char*, PageFolder, (), {
    const path = location.pathname;
    const text = location.origin + path.substring(0, path.lastIndexOf("/") + 1);
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// clang-format on

std::string Taken(char* text) {
    std::string copy(text ? text : "");
    // The text was allocated with _malloc on the JavaScript side, so it is released here once
    // copied; null gives an empty string.
    std::free(text);
    return copy;
}

}  // namespace

bool PageRedirect::Start(const std::string&, std::string expectedState) {
    // A broadcast channel keeps nothing for late listeners, so it has to be open before the
    // provider's tab can come back.
    ListenForReturns();
    // Queries of earlier sign-ins are not this one's.
    while (char* earlier = TakeReturn()) std::free(earlier);
    state = std::move(expectedState);
    listening = true;
    return true;
}

std::string PageRedirect::RedirectUri() const {
    return Taken(PageFolder());
}

std::optional<PageRedirect::Query> PageRedirect::Take() {
    if (!listening) return std::nullopt;
    for (char* text = TakeReturn(); text; text = TakeReturn()) {
        Query query = ParseQuery(Taken(text));
        const auto given = query.find("state");
        // A query with a missing or different state is dropped for good, and the search goes on
        // with the next one in the queue.
        if (given == query.end() || given->second != state) continue;
        listening = false;
        return query;
    }
    return std::nullopt;
}

void PageRedirect::Stop() {
    listening = false;
}

}  // namespace engine
