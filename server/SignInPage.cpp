/*
 * Builds the sign-in and message pages as HTML strings and keeps no state. SignInPage puts three
 * forms on one page, and each repeats the authorization request in hidden inputs, so a post brings
 * back what is needed to go on. Page wraps the shared head and style around a body it inserts
 * unchanged, which means request values, notices and messages have to pass through Escaped first.
 */
#include "server/SignInPage.h"

namespace server {

namespace {

// Quotes are replaced along with angle brackets because the result also lands inside double-quoted
// attributes. Each input character is looked at once, so the ampersands written here stay as they
// are; escaping a text twice would show the entities to the reader.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Escapes the value but not the name, which therefore has to be a literal without special
// characters.
std::string Hidden(const char* name, std::string_view value) {
    return std::string("<input type=\"hidden\" name=\"") + name + "\" value=\"" + Escaped(value) + "\">";
}

// The request's parameters, carried through every form of the page.
std::string Carried(const AuthorizationRequest& request) {
    return Hidden("response_type", "code") + Hidden("code_challenge_method", "S256") +
           Hidden("client_id", request.clientId) + Hidden("redirect_uri", request.redirectUri) +
           Hidden("state", request.state) + Hidden("code_challenge", request.codeChallenge) +
           Hidden("scope", request.scope);
}

// The style stays inline: the policy sent by Html in SocialProvider.cpp blocks outside style
// sheets, scripts and images.
std::string Page(std::string_view body) {
    return std::string(
               "<!doctype html><html><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
               "<title>Sign in to fourbeat</title><style>"
               "body{font-family:sans-serif;background:#1d1633;color:#eee;max-width:26em;margin:3em "
               "auto;padding:0 1em}"
               "form{background:#2c2450;padding:1em;border-radius:.5em;margin:1em 0}"
               "input[type=text],input[type=password]{width:100%;box-sizing:border-box;margin:.3em 0 .8em;"
               "padding:.5em}button{padding:.5em "
               "1.2em}.notice{background:#7a2740;padding:.6em;border-radius:.3em}"
               "</style></head><body><h1>fourbeat</h1>") +
           std::string(body) + "</body></html>";
}

}  // namespace

std::string SignInPage(const AuthorizationRequest& request, std::string_view notice) {
    std::string body = "<p>The game asks to see your name and profile picture.</p>";
    if (!notice.empty()) body += "<p class=\"notice\">" + Escaped(notice) + "</p>";
    body +=
        "<form method=\"post\" action=\"/oauth/authorize\"><h2>Sign in</h2>" + Carried(request) +
        "<label>Account name<input type=\"text\" name=\"account\" autocomplete=\"username\" required></label>"
        "<label>Password<input type=\"password\" name=\"password\" autocomplete=\"current-password\" "
        "required></label><button type=\"submit\">Sign in</button></form>";
    body +=
        "<form method=\"post\" action=\"/oauth/register\"><h2>New account</h2>" + Carried(request) +
        "<label>Account name (letters, digits, _)<input type=\"text\" name=\"account\" required></label>"
        "<label>Shown name (up to 32 characters)<input type=\"text\" name=\"user_name\" maxlength=\"32\" "
        "required></label>"
        "<label>Password (6 or more characters)<input type=\"password\" name=\"password\" "
        "autocomplete=\"new-password\" required></label><button type=\"submit\">Create and sign in</button>"
        "</form>";
    // A form of its own, since the required inputs above would keep an empty sign-in form from
    // being sent. SocialProvider::SignIn looks for cancel before it reads a name or password.
    body += "<form method=\"post\" action=\"/oauth/authorize\">" + Carried(request) +
            "<input type=\"hidden\" name=\"cancel\" value=\"1\"><button type=\"submit\">No "
            "thanks</button></form>";
    return Page(body);
}

std::string MessagePage(std::string_view message) {
    return Page("<p class=\"notice\">" + Escaped(message) + "</p>");
}

}  // namespace server
