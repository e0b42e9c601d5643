#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

// The emoji tag of the emoji text: "[" followed by one or more ASCII letters and digits and "]",
// found left to right without overlap, as a search for \[[a-z0-9A-Z]+\] finds them. A scan, not a
// regular expression: one pass over the text whatever it holds. (Links are the inline-image
// text's link markup, textpic::FindLink.)
namespace emojitext {

struct TagMatch {
    size_t begin = 0, end = 0;  // the tag, brackets included
};

// The first tag starting at or after from, or none.
std::optional<TagMatch> FindTag(std::string_view text, size_t from);

}  // namespace emojitext
