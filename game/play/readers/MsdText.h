#pragma once
// The tag text of .sm and .ssc files: `#NAME:value:value;`, `//` comments to the line's end.

#include <string>
#include <string_view>
#include <vector>

namespace play {

struct MsdValue {
    std::string_view text;  // as written, blanks included; views into the text given to ReadMsdTags
    int line = 0;           // where it starts, from 1
};

struct MsdTag {
    std::string name;              // upper-case, without '#'
    std::vector<MsdValue> values;  // the pieces between ':' after the name
    int line = 0;                  // where the '#' is
};

// The text with each `//` comment blanked out up to its line's end; lines keep their numbers.
std::string WithoutMsdComments(std::string_view text);
// The tags of a comment-free text in file order. A tag missing its ';' ends where a line
// starts with '#', as the source game reads such files.
std::vector<MsdTag> ReadMsdTags(std::string_view text);

}  // namespace play
