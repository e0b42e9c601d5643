/*
 * Edits text in a private buffer and hands out finished texts from a shared pool.
 */
#include "device/files/InternStringBuilder.h"

#include <unordered_set>

namespace {
std::unordered_set<std::u16string>& Pool() {
    static std::unordered_set<std::u16string> pool;
    return pool;
}
}  // namespace

InternStringBuilder& InternStringBuilder::Replace(char16_t from, char16_t to) {
    for (char16_t& c : buffer_)
        if (c == from) c = to;
    return *this;
}

// Growth of an unordered_set does not move its elements, and nothing erases from the pool, so
// returned references stay valid.
const std::u16string& InternStringBuilder::ToString() const {
    return *Pool().insert(buffer_).first;
}

size_t InternStringBuilder::PoolSize() {
    return Pool().size();
}
