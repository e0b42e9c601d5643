#include "ui/text/EmojiMarkup.h"

namespace emojitext {

namespace {
bool IsAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

std::optional<TagMatch> FindTag(std::string_view text, size_t from) {
    size_t p = text.find('[', from);
    while (p != std::string_view::npos) {
        size_t q = p + 1;
        while (q < text.size() && IsAlnum(text[q]))
            ++q;
        if (q > p + 1 && q < text.size() && text[q] == ']') return TagMatch{p, q + 1};
        // No tag starts inside the run of letters just read: go on where it stopped.
        p = text.find('[', q > p + 1 ? q : p + 1);
    }
    return std::nullopt;
}

}  // namespace emojitext
