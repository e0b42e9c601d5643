#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

// The two markups of the inline-image text, found left to right as a search would find them:
//   a link         "<a href=T>L</a>": T one or more characters none of which is '>' or white
//                  space, L the shortest run of any characters (line breaks too) up to "</a>";
//   a placeholder  "<quad name=N size=S width=W />": N the shortest run of at least one character
//                  for which the rest matches, S and W numbers of the form [digits][.]digits[%].
// A scan, not a regular expression: its cost stays linear in the text for links and its depth
// constant, so a long notice cannot exhaust the stack.
namespace textpic {

struct LinkMatch {
    size_t begin = 0, end = 0;  // the whole markup
    std::string_view target, label;
};
struct QuadMatch {
    size_t begin = 0, end = 0;
    std::string_view name, size, width;
};

// The first match starting at or after from, or none.
std::optional<LinkMatch> FindLink(std::string_view text, size_t from);
std::optional<QuadMatch> FindQuad(std::string_view text, size_t from);

}  // namespace textpic
