/*
 * Cuts replies by plain text search, without a JSON parser: separators are rewritten to '@' and
 * the text is then split there, so an '@' already in the data makes an extra cut. Where the
 * expected marks are missing, the Extract functions return nothing instead of failing.
 */
#include "tests/server/ClientText.h"

namespace server_test {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement holding from is not replaced
    // again. from must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::vector<std::string> SplitAt(const std::string& text) {
    // One piece exists from the start, so empty text gives one empty piece.
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == '@') {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

std::string ExtractAccountId(const std::string& reply) {
    const std::string marker = "data\":{";
    const size_t start = reply.find(marker);
    if (start == std::string::npos) return {};
    std::string rest = reply.substr(start + marker.size());
    rest = rest.substr(0, rest.find("\"user_name\""));
    const size_t colon = rest.find(':');
    if (colon == std::string::npos) return {};
    std::string piece = rest.substr(colon + 1);
    piece = piece.substr(0, piece.find(':'));
    std::string id;
    for (char c : piece) {
        if (c != '"' && c != ',') id += c;
    }
    return id;
}

std::string ExtractResult(const std::string& reply) {
    if (reply.size() < 2) return {};
    const auto pieces = SplitAt(ReplaceAll(reply.substr(1, reply.size() - 2), ",\"result\":", "@"));
    return pieces.size() > 1 ? pieces[1] : std::string();
}

std::vector<std::string> ExtractRewardEntries(const std::string& result) {
    const auto pieces = SplitAt(ReplaceAll(ReplaceAll(result, ":[", "@"), "],", "@"));
    if (pieces.size() < 2) return {};
    return SplitAt(ReplaceAll(pieces[1], "},{", "}@{"));
}

std::vector<std::string> SplitRows(const std::string& data) {
    // The brace is put back, so [{"a":1},{"b":2}] gives {"a":1} and {"b":2}.
    return SplitAt(ReplaceAll(ReplaceAll(ReplaceAll(data, "[", ""), "]", ""), "},", "}@"));
}

}  // namespace server_test
