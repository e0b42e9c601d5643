/*
 * Keeps strings in a slot array whose entries are chained per bucket by index. Adding and looking
 * up share the same hash and Find; adding then takes a freed slot if there is one, else the next
 * unused slot, and grows both arrays when none is left. Removing unlinks a slot and puts it on the
 * free list, so the next field serves either chain. While the free list is empty, the slots below
 * m_lastIndex are exactly the members.
 */
#include "config/filters/HashStringSet.h"

#include <algorithm>

#include "config/filters/HashHelpers.h"

namespace Quorin {
namespace {

bool RangeInside(std::u16string_view text, int32_t offset, int32_t len) {
    // The signs are tested first, as a negative value would turn into a huge size_t; adding as
    // size_t keeps two large int32_t values from overflowing.
    return offset >= 0 && len >= 0 && static_cast<size_t>(offset) + static_cast<size_t>(len) <= text.size();
}

}  // namespace

int32_t HashStringSet::InternalGetHashCode(std::u16string_view item) {
    uint32_t h = 0;
    for (char16_t u : item)
        h = h * 31u + u;
    // Clearing the top bit keeps BucketOf from a negative index and leaves -1 free to mark freed
    // slots. "ab" gives 97 * 31 + 98 = 3105.
    return static_cast<int32_t>(h & 0x7FFFFFFFu);
}

int32_t HashStringSet::InternalGetHashCode(std::u16string_view item, int32_t offset, int32_t len) {
    // Only the part of the range inside item counts.
    const size_t start = std::clamp<int64_t>(offset, 0, static_cast<int64_t>(item.size()));
    const size_t count = std::clamp<int64_t>(len, 0, static_cast<int64_t>(item.size() - start));
    return InternalGetHashCode(item.substr(start, count));
}

bool HashStringSet::StringEquals(std::u16string_view a, std::u16string_view b, int32_t offset, int32_t len) {
    if (a.size() != static_cast<size_t>(len) || !RangeInside(b, offset, len)) return false;
    return a == b.substr(offset, len);
}

void HashStringSet::Initialize(int32_t capacity) {
    const int32_t size = HashHelpers::GetPrime(capacity);
    m_buckets.assign(size, 0);
    m_slots.assign(size, Slot{});
}

void HashStringSet::IncreaseCapacity() {
    int32_t wanted = static_cast<int32_t>(static_cast<uint32_t>(m_count) * 2u);
    if (wanted < 0) wanted = m_count;
    const int32_t size = HashHelpers::GetPrime(wanted);
    std::vector<Slot> slots(size);
    std::move(m_slots.begin(), m_slots.begin() + m_lastIndex, slots.begin());
    m_slots = std::move(slots);
    // The buckets are resized before the chains are rebuilt, because BucketOf divides by their
    // number: hash 3105 moves from bucket 0 of 3 to bucket 4 of 7.
    m_buckets.assign(size, 0);
    // Every slot below m_lastIndex is a member here: the set only grows when the free list is empty.
    for (int32_t i = 0; i < m_lastIndex; ++i) {
        const int32_t bucket = BucketOf(m_slots[i].hashCode);
        m_slots[i].next = m_buckets[bucket] - 1;
        m_buckets[bucket] = i + 1;
    }
}

template <typename Equal>
bool HashStringSet::Find(int32_t hash, Equal equal) const {
    // Before the first add there are no buckets, and BucketOf would divide by zero.
    if (m_buckets.empty()) return false;
    for (int32_t i = m_buckets[BucketOf(hash)] - 1; i >= 0; i = m_slots[i].next) {
        if (m_slots[i].hashCode == hash && equal(m_slots[i].value)) return true;
    }
    return false;
}

bool HashStringSet::Add(std::u16string_view value) {
    if (m_buckets.empty()) Initialize(0);
    const int32_t hash = InternalGetHashCode(value);
    if (Find(hash, [&](const std::u16string& member) { return member == value; })) return false;

    int32_t index;
    if (m_freeList >= 0) {
        index = m_freeList;
        m_freeList = m_slots[index].next;
    } else {
        if (m_lastIndex == Capacity()) IncreaseCapacity();
        index = m_lastIndex++;
    }
    // Taken only now, since growing changes the bucket of a hash and replaces the slot array that
    // the reference below points into.
    const int32_t bucket = BucketOf(hash);
    Slot& slot = m_slots[index];
    slot.hashCode = hash;
    slot.value = std::u16string(value);
    slot.next = m_buckets[bucket] - 1;
    m_buckets[bucket] = index + 1;
    ++m_count;
    return true;
}

bool HashStringSet::Contains(std::u16string_view item) const {
    return Find(InternalGetHashCode(item), [&](const std::u16string& member) { return member == item; });
}

bool HashStringSet::Contains(std::u16string_view item, int32_t offset, int32_t len) const {
    if (!RangeInside(item, offset, len)) return false;
    const std::u16string_view range = item.substr(offset, len);
    return Find(InternalGetHashCode(range), [&](const std::u16string& member) { return member == range; });
}

bool HashStringSet::Remove(std::u16string_view item) {
    if (m_buckets.empty()) return false;
    const int32_t hash = InternalGetHashCode(item);
    const int32_t bucket = BucketOf(hash);
    int32_t previous = -1;
    for (int32_t i = m_buckets[bucket] - 1; i >= 0; previous = i, i = m_slots[i].next) {
        Slot& slot = m_slots[i];
        if (slot.hashCode != hash || slot.value != item) continue;
        if (previous < 0) {
            // slot.next is an index and buckets hold index + 1, so the -1 of a chain's last slot
            // becomes 0, an empty bucket.
            m_buckets[bucket] = slot.next + 1;
        } else {
            m_slots[previous].next = slot.next;
        }
        slot.hashCode = -1;
        slot.value.clear();
        // The chain has been relinked by now, so next can be reused for the free list. Slots are
        // handed out again last freed first.
        slot.next = m_freeList;
        --m_count;
        if (m_count == 0) {
            // Start again from slot 0.
            m_freeList = -1;
            m_lastIndex = 0;
        } else {
            m_freeList = i;
        }
        return true;
    }
    return false;
}

void HashStringSet::Clear() {
    // No slot taken means that the buckets are already 0, also after Remove took the last member.
    if (m_lastIndex <= 0) return;
    std::fill(m_slots.begin(), m_slots.begin() + m_lastIndex, Slot{});
    std::fill(m_buckets.begin(), m_buckets.end(), 0);
    m_lastIndex = 0;
    m_count = 0;
    m_freeList = -1;
}

}  // namespace Quorin
