#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quorin {

// The key set of the hash-based word filters: a chained hash set in two arrays with a free list,
// whose range lookup tests a part of another text in place, without making a substring.
// Texts are UTF-16 and compare by code units. The set keeps its own copies of its members.
class HashStringSet {
  public:
    HashStringSet() = default;

    bool Add(std::u16string_view value);
    bool Contains(std::u16string_view item) const;
    // Whether item's len units from offset equal a member; false for a range outside item.
    bool Contains(std::u16string_view item, int32_t offset, int32_t len) const;
    bool Remove(std::u16string_view item);
    // Empties the set and keeps its arrays.
    void Clear();

    // h = h * 31 + unit over the range (wrapping at 32 bits), top bit cleared.
    static int32_t InternalGetHashCode(std::u16string_view item);
    static int32_t InternalGetHashCode(std::u16string_view item, int32_t offset, int32_t len);
    // Whether a has exactly len units and they equal b's from offset on; false when the range
    // lies outside b.
    static bool StringEquals(std::u16string_view a, std::u16string_view b, int32_t offset, int32_t len);

    int32_t Count() const { return m_count; }
    // Length of both arrays; 0 until the first add.
    int32_t Capacity() const { return static_cast<int32_t>(m_buckets.size()); }
    int32_t LastIndex() const { return m_lastIndex; }
    int32_t FreeList() const { return m_freeList; }

  private:
    struct Slot {
        int32_t hashCode = 0;  // -1 in a freed slot
        std::u16string value;
        int32_t next = 0;  // next slot of the chain, or of the free list; -1 at the end
    };

    void Initialize(int32_t capacity);
    void IncreaseCapacity();
    int32_t BucketOf(int32_t hash) const { return hash % Capacity(); }
    template <typename Equal>
    bool Find(int32_t hash, Equal equal) const;

    std::vector<int32_t> m_buckets;  // 1 + first slot of the bucket's chain, 0 when empty
    int32_t m_count = 0;
    int32_t m_freeList = -1;
    int32_t m_lastIndex = 0;
    std::vector<Slot> m_slots;
};

}  // namespace Quorin
