// fuzz-libs: ui
// The emoji text's markup scans over arbitrary chat and dialogue text: every tag and link lies
// inside the text, after the last one found, and holds what its grammar says; the scan moves on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/text/EmojiMarkup.h"
#include "ui/text/TextPicMarkup.h"

namespace {
bool IsAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t from = 0;
    while (auto m = emojitext::FindTag(text, from)) {
        if (m->begin < from || m->end > text.size() || m->end < m->begin + 3) std::abort();
        if (text[m->begin] != '[' || text[m->end - 1] != ']') std::abort();
        for (size_t i = m->begin + 1; i + 1 < m->end; ++i)
            if (!IsAlnum(text[i])) std::abort();
        from = m->end;
    }
    from = 0;
    while (auto m = textpic::FindLink(text, from)) {
        if (m->begin < from || m->end <= m->begin || m->end > text.size() || m->target.empty()) std::abort();
        from = m->end;
    }
    return 0;
}
