// fuzz-libs: ui
// The inline-image text's markup scan over arbitrary notice text: every match lies inside the
// text and after the last, and the scan always moves on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/text/TextPicMarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t from = 0;
    while (auto m = textpic::FindLink(text, from)) {
        if (m->begin < from || m->end <= m->begin || m->end > text.size() || m->target.empty()) std::abort();
        from = m->end;
    }
    from = 0;
    while (auto m = textpic::FindQuad(text, from)) {
        if (m->begin < from || m->end <= m->begin || m->end > text.size() || m->name.empty()) std::abort();
        from = m->end;
    }
    return 0;
}
