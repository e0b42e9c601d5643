/*
 * Checks the string set through its public answers and through its inner counters, because growth,
 * slot reuse and the reset of an emptied set cannot be seen from membership alone. Hashing and the
 * choice of prime capacities are also tested directly, as both decide where a member is stored.
 * Each test builds its own set, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "config/filters/HashHelpers.h"
#include "config/filters/HashStringSet.h"

using Quorin::HashHelpers;
using Quorin::HashStringSet;

TEST(HashStringSetTest, RangeLookupsTestThePartInPlace) {
    HashStringSet set;
    EXPECT_FALSE(set.Contains(u"abc", 0, 3));
    EXPECT_FALSE(set.Remove(u"abc"));
    EXPECT_EQ(set.Capacity(), 0);  // asking made no arrays

    ASSERT_TRUE(set.Add(u"abc"));
    // The numbers are start and length: (1, 3) picks "abc", (1, 2) below picks "ab" and (0, 3)
    // picks "xab".
    EXPECT_TRUE(set.Contains(u"xabcx", 1, 3));
    EXPECT_FALSE(set.Contains(u"xabcx", 1, 2));
    EXPECT_FALSE(set.Contains(u"xabcx", 0, 3));
    // A range that runs past the text is no member and reads nothing outside it.
    EXPECT_FALSE(set.Contains(u"xab", 1, 3));
    EXPECT_FALSE(set.Contains(u"xabc", -1, 3));
    EXPECT_TRUE(HashStringSet::StringEquals(u"abc", u"xabcx", 1, 3));
    EXPECT_FALSE(HashStringSet::StringEquals(u"abc", u"xabcx", 1, 2));
    EXPECT_FALSE(HashStringSet::StringEquals(u"abc", u"xab", 1, 3));
}

TEST(HashStringSetTest, HashesWrapAtThirtyTwoBitsAndClearTheTopBit) {
    EXPECT_EQ(HashStringSet::InternalGetHashCode(u"a"), 97);
    // Each step multiplies by 31 and adds the next unit, so "ab" gives 97 * 31 + 98 = 3105.
    EXPECT_EQ(HashStringSet::InternalGetHashCode(u"ab"), 97 * 31 + 98);
    EXPECT_EQ(HashStringSet::InternalGetHashCode(u"xabx", 1, 2), 97 * 31 + 98);
    // The reference value is computed unsigned, since unsigned overflow wraps by definition while
    // signed overflow is undefined. Clearing the top bit then keeps the result from being
    // negative.
    uint32_t h = 0;
    const std::u16string longText = u"a long text whose hash overflows many times";
    for (char16_t u : longText)
        h = h * 31u + u;
    EXPECT_EQ(HashStringSet::InternalGetHashCode(longText), static_cast<int32_t>(h & 0x7FFFFFFF));
}

TEST(HashStringSetTest, GrowsFromPrimeToPrimeAndReusesFreedSlots) {
    HashStringSet set;
    // Pairs of member count and expected capacity. A full set moves to a prime at least twice its
    // size: 3 needs 6 and gets 7, 7 needs 14 and gets 17, 37 needs 74 and gets 89.
    const std::vector<std::pair<int, int>> sizeAfterAdds = {{1, 3},  {3, 3},   {4, 7},  {7, 7},
                                                            {8, 17}, {18, 37}, {38, 89}};
    int added = 0;
    for (auto [count, capacity] : sizeAfterAdds) {
        while (added < count)
            ASSERT_TRUE(set.Add(u"k" + std::u16string(1, char16_t(u'A' + added++))));
        EXPECT_EQ(set.Capacity(), capacity) << count << " members";
    }
    // Growing changes the capacity, so members added before a growth must still be found after it.
    for (int k = 0; k < added; ++k)
        EXPECT_TRUE(set.Contains(u"k" + std::u16string(1, char16_t(u'A' + k))));

    EXPECT_FALSE(set.Add(u"kA"));
    EXPECT_EQ(set.Count(), 38);

    ASSERT_TRUE(set.Remove(u"kB"));
    EXPECT_FALSE(set.Contains(u"kB"));
    const int lastIndex = set.LastIndex();
    // "kB" was added second and so sat in slot 1, which now heads the free list.
    EXPECT_EQ(set.FreeList(), 1);
    ASSERT_TRUE(set.Add(u"new"));
    EXPECT_EQ(set.LastIndex(), lastIndex);  // the freed slot was taken
    EXPECT_EQ(set.Capacity(), 89);
    EXPECT_TRUE(set.Contains(u"new"));
    EXPECT_TRUE(set.Contains(u"kC"));

    // Clearing drops the members but keeps the capacity of 89.
    set.Clear();
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(set.Capacity(), 89);
    EXPECT_FALSE(set.Contains(u"kC"));
}

TEST(HashStringSetTest, RemovingTheLastMemberStartsAgainAtSlotZero) {
    HashStringSet set;
    ASSERT_TRUE(set.Add(u"one"));
    ASSERT_TRUE(set.Remove(u"one"));
    // An emptied set forgets its used slots altogether instead of putting slot 0 on the free list;
    // -1 means that list is empty.
    EXPECT_EQ(set.LastIndex(), 0);
    EXPECT_EQ(set.FreeList(), -1);
    ASSERT_TRUE(set.Add(u"two"));
    EXPECT_EQ(set.LastIndex(), 1);
    EXPECT_TRUE(set.Contains(u"two"));
    EXPECT_FALSE(set.Contains(u"one"));
}

TEST(HashStringSetTest, PrimesComeFromTheTableThenFromTheSearch) {
    EXPECT_EQ(HashHelpers::primes().size(), 72u);
    EXPECT_EQ(HashHelpers::GetPrime(0), 3);
    EXPECT_EQ(HashHelpers::GetPrime(8), 11);
    EXPECT_EQ(HashHelpers::GetPrime(7199369), 7199369);
    const int32_t beyond = HashHelpers::GetPrime(7199370);
    EXPECT_GT(beyond, 7199370);
    EXPECT_TRUE(HashHelpers::IsPrime(beyond));
    // No odd number between the request and the answer may be prime, which proves that the search
    // skipped none.
    for (int32_t odd = 7199371; odd < beyond; odd += 2)
        EXPECT_FALSE(HashHelpers::IsPrime(odd)) << odd;
    EXPECT_TRUE(HashHelpers::IsPrime(2));
    EXPECT_FALSE(HashHelpers::IsPrime(9));
    EXPECT_TRUE(HashHelpers::IsPrime(1));
}
