#include "config/filters/FastFilter.h"

#include <algorithm>
#include <string>

#include "shell/DebugLog.h"

namespace Quorin {

FastFilter::FastFilter() : tables_(std::make_unique<MaskTables>()) {}

void FastFilter::AddKey(std::u16string_view word) {
    const auto length = static_cast<int64_t>(word.size());
    if (length > MaxKeyLength) {
        DebugLog::LogE("参数最大" + std::to_string(MaxKeyLength) + "个字符");
        return;
    }
    if (length == 0) return;
    const auto len = static_cast<int32_t>(length);
    maxWordLength = std::max(maxWordLength, len);
    minWordLength = std::min(minWordLength, len);
    for (int32_t p = 0; p < len; ++p)
        tables_->m_fastCheck[word[p]] |= static_cast<uint16_t>(1u << p);
    const auto lengthBit = static_cast<uint16_t>(1u << (len - 1));
    tables_->m_startLength[word.front()] |= lengthBit;
    tables_->m_endLength[word.back()] |= lengthBit;
    m_hashSet.Add(word);
}

template <typename OnMatch>
void FastFilter::Scan(std::u16string_view text, OnMatch onMatch) const {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const size_t end = std::min(i + static_cast<size_t>(maxWordLength), n);
        const char16_t first = text[i];
        size_t next = i + 1;
        for (size_t b = 0; i + b < end; ++b) {
            const char16_t c = text[i + b];
            const auto bit = static_cast<uint16_t>(1u << b);
            // No key has c at this position, so none starts at i. A key may still start inside
            // the tested range, so the scan goes on at i + 1 rather than skipping ahead.
            if ((tables_->m_fastCheck[c] & bit) == 0) break;
            if ((tables_->m_endLength[c] & bit) != 0 && (tables_->m_startLength[first] & bit) != 0 &&
                m_hashSet.Contains(text, static_cast<int32_t>(i), static_cast<int32_t>(b + 1))) {
                if (!onMatch(i, b + 1)) return;
                next = i + b + 1;
                break;
            }
        }
        i = next;
    }
}

bool FastFilter::HasBadWord(std::u16string_view text) const {
    bool found = false;
    Scan(text, [&](size_t, size_t) {
        found = true;
        return false;
    });
    return found;
}

std::u16string FastFilter::FindOne(std::u16string_view text) const {
    std::u16string found;
    Scan(text, [&](size_t start, size_t length) {
        found = text.substr(start, length);
        return false;
    });
    return found;
}

std::vector<std::u16string> FastFilter::FindAll(std::u16string_view text) const {
    std::vector<std::u16string> found;
    Scan(text, [&](size_t start, size_t length) {
        found.emplace_back(text.substr(start, length));
        return true;
    });
    return found;
}

std::u16string FastFilter::Replace(std::u16string text, char16_t maskChar) const {
    // Masking in place is safe: the scan never reads a unit before the end of a found key again.
    std::u16string_view view = text;
    Scan(view, [&](size_t start, size_t length) {
        std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(start), length, maskChar);
        return true;
    });
    return text;
}

}  // namespace Quorin
