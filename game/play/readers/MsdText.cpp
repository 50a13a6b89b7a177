/*
 * Reads tag text in two steps: comments are blanked in a copy of the same length, then a single
 * scan cuts that text into tags and values. The values are views, so the string given to
 * ReadMsdTags must outlive the tags.
 */
#include "game/play/readers/MsdText.h"

#include <cctype>

namespace play {

std::string WithoutMsdComments(std::string_view text) {
    std::string clean(text);
    for (std::size_t at = clean.find("//"); at != std::string::npos; at = clean.find("//", at)) {
        while (at < clean.size() && clean[at] != '\n') clean[at++] = ' ';
    }
    return clean;
}

std::vector<MsdTag> ReadMsdTags(std::string_view text) {
    std::vector<MsdTag> tags;
    int line = 1;
    bool lineStart = true;  // only blanks since the last line break
    // Points into `tags`, which may move its elements when it grows; it is therefore set again
    // right after each push_back.
    MsdTag* open = nullptr;
    std::size_t valueStart = 0;
    int valueLine = 0;
    const auto endValue = [&](std::size_t at) {
        open->values.push_back({text.substr(valueStart, at - valueStart), valueLine});
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // Inside a value a '#' is plain text unless only blanks precede it on its line.
        if (c == '#' && (!open || lineStart)) {
            if (open) endValue(at);
            tags.push_back({});
            open = &tags.back();
            open->line = line;
            std::size_t nameEnd = at + 1;
            while (nameEnd < text.size() && text[nameEnd] != ':' && text[nameEnd] != ';' &&
                   text[nameEnd] != '\n')
                ++nameEnd;
            for (std::size_t i = at + 1; i < nameEnd; ++i)
                open->name += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
            at = nameEnd;
            // A name cut off by the end of the text still leaves its tag, without values.
            if (at >= text.size()) {
                open = nullptr;
                break;
            }
            if (text[at] != ':') {
                // "#NAME;" or a name alone on its line: a tag without values.
                if (text[at] == '\n') ++line;
                lineStart = text[at] == '\n';
                open = nullptr;
                continue;
            }
            valueStart = at + 1;
            valueLine = line;
            lineStart = false;
            continue;
        }
        if (open && c == ':') {
            // "#A:1:2;" gives "1" here and "2" at the ';', while "#A:;" gives one empty value.
            endValue(at);
            valueStart = at + 1;
            valueLine = line;
        } else if (open && c == ';') {
            endValue(at);
            open = nullptr;
        }
        if (c == '\n') {
            ++line;
            lineStart = true;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            lineStart = false;
        }
    }
    // The last tag may lack its ';' and then runs to the end of the text.
    if (open) endValue(text.size());
    return tags;
}

}  // namespace play
