#pragma once
// The game in a browser page talks to the server the page came from: every address of the
// game server, its documents, promotions and sign-in follow the page's origin.

#include <string>
#include <string_view>
#include <vector>

// The settings for a page served from `origin` ("scheme://host[:port]", as the browser writes
// it), as FOURBEAT_* environment entries to merge over the shipped ones; none for an origin
// that is not an http or https address (a page opened from a file has "null").
std::vector<std::string> PageOriginSettings(std::string_view origin);
