#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "ui/atlas/AtlasRectPacker.h"
#include "ui/atlas/RectListUtil.h"

using engine::RectInt;

namespace {

std::vector<RectInt> Placed(const AtlasRectPacker& p) {
    std::vector<RectInt> out;
    for (int i = 0; i < p.PlacedCount(); ++i)
        out.push_back(p.PlacedRect(i));
    return out;
}

}  // namespace

TEST(RectListUtilTest, RemoveAtSwapBackMovesTheLastIntoThePlace) {
    std::vector<int> list{1, 2, 3, 4};
    RectListUtil::RemoveAtSwapBack(list, 1);
    EXPECT_EQ(list, (std::vector<int>{1, 4, 3}));
    RectListUtil::RemoveAtSwapBack(list, 2);
    EXPECT_EQ(list, (std::vector<int>{1, 4}));
    EXPECT_EQ(RectListUtil::PopLast(list), 4);
    EXPECT_EQ(list, (std::vector<int>{1}));
}

// The first two placements on a padded page, with the free list in its exact order after each: the
// rectangle that only met the used one along its edge comes back unchanged.
TEST(AtlasRectPackerTest, PaddedPageFreeListAfterTwoPlacements) {
    AtlasRectPacker p(1024, 1024, 1);
    EXPECT_EQ(p.FreeRects(), (std::vector<RectInt>{{0, 0, 1024, 1024}}));
    p.AddItem(100, 50, 7);
    p.Pack(true);
    ASSERT_EQ(p.PlacedCount(), 1);
    EXPECT_EQ(p.PlacedRect(0), (RectInt{0, 0, 100, 50}));
    EXPECT_EQ(p.PlacedItemIndex(0), 7);
    EXPECT_EQ(p.FreeRects(), (std::vector<RectInt>{{0, 51, 1024, 973}, {101, 0, 923, 1024}}));

    p.AddItem(100, 40, 8);
    p.Pack(true);
    ASSERT_EQ(p.PlacedCount(), 2);
    EXPECT_EQ(p.PlacedRect(1), (RectInt{0, 51, 100, 40}));
    EXPECT_EQ(p.PlacedItemIndex(1), 8);
    EXPECT_EQ(p.FreeRects(), (std::vector<RectInt>{{0, 92, 1024, 932}, {101, 0, 923, 1024}}));
}

// Two halves of an unpadded page: the exact width fit reaching the page's high-x edge takes no
// shortcut; the exact height fit further left does.
TEST(AtlasRectPackerTest, TwoHalvesOfAnUnpaddedPageStack) {
    AtlasRectPacker p(1024, 1024, 0);
    p.AddItem(512, 512, 0);
    p.AddItem(512, 512, 1);
    p.Pack(true);
    ASSERT_EQ(p.PlacedCount(), 2);
    EXPECT_EQ(p.PlacedRect(0), (RectInt{0, 0, 512, 512}));
    EXPECT_EQ(p.PlacedRect(1), (RectInt{0, 512, 512, 512}));
}

// What cannot fit is dropped and the rest still placed: the page width with padding, an item
// larger than the page, nothing left after a full page.
TEST(AtlasRectPackerTest, ItemsWithoutRoomAreDroppedAndTheRestPlaced) {
    struct Case {
        int padding;
        std::vector<AtlasRectPacker::Item> items;
        std::vector<int> placedIndexes;
    };
    const Case cases[] = {
        {1, {{1024, 10, 0}}, {}},
        {0, {{1024, 10, 0}}, {0}},
        {1, {{2000, 10, 0}, {10, 10, 1}}, {1}},
        {0, {{1024, 1024, 0}, {1, 1, 1}}, {0}},
        {1, {{10, 10, 3}, {5000, 5000, 4}, {20, 20, 5}}, {5, 3}},
    };
    for (const Case& c : cases) {
        AtlasRectPacker p(1024, 1024, c.padding);
        for (const auto& i : c.items)
            p.AddItem(i.width, i.height, i.index);
        p.Pack(true);
        std::vector<int> got;
        for (int i = 0; i < p.PlacedCount(); ++i)
            got.push_back(p.PlacedItemIndex(i));
        EXPECT_EQ(got, c.placedIndexes) << "padding " << c.padding << ", first width " << c.items[0].width;
    }
}

// Unsorted packing takes items from the end of the queue; later batches keep earlier results.
TEST(AtlasRectPackerTest, BatchesKeepEarlierPlacementsAndResetEmptiesThePage) {
    AtlasRectPacker p(256, 256, 0);
    p.AddItem(10, 10, 0);
    p.AddItem(20, 20, 1);
    p.Pack(false);
    ASSERT_EQ(p.PlacedCount(), 2);
    EXPECT_EQ(p.PlacedItemIndex(0), 1);
    EXPECT_EQ(p.PlacedRect(0), (RectInt{0, 0, 20, 20}));
    p.AddItem(30, 30, 2);
    p.Pack(true);
    ASSERT_EQ(p.PlacedCount(), 3);
    EXPECT_EQ(p.PlacedItemIndex(2), 2);
    EXPECT_EQ(Placed(p)[0], (RectInt{0, 0, 20, 20}));

    p.Reset(128, 64, 2);
    EXPECT_EQ(p.PlacedCount(), 0);
    EXPECT_EQ(p.FreeRects(), (std::vector<RectInt>{{0, 0, 128, 64}}));
    p.AddItem(5, 5, 42);
    p.Pack(true);
    ASSERT_EQ(p.PlacedCount(), 1);
    EXPECT_EQ(p.PlacedItemIndex(0), 42);
}

// Among candidates of the same x the one nearer the end of the free list wins (y plays no part).
TEST(AtlasRectPackerTest, EqualXPrefersTheLaterFreeRectangle) {
    AtlasRectPacker p(16, 16, 0);
    for (auto [w, h] : {std::pair{4, 8}, {5, 3}, {1, 4}, {3, 5}}) {
        p.AddItem(w, h, 0);
        p.Pack(false);
    }
    ASSERT_EQ(p.FreeRects(),
              (std::vector<RectInt>{{5, 0, 11, 16}, {4, 0, 12, 8}, {0, 15, 1, 1}, {4, 11, 12, 5}}));
    p.AddItem(3, 4, 9);
    p.Pack(false);
    EXPECT_EQ(p.PlacedRect(p.PlacedCount() - 1), (RectInt{4, 11, 3, 4}));
}

// Random batches on pages of several sizes and paddings: no two placed rectangles (each with its
// padding on the high sides) overlap, all lie inside the page, each item is placed at most once.
TEST(AtlasRectPackerTest, RandomBatchesNeverOverlapAndStayInsideThePage) {
    std::mt19937 rng(20261230);
    for (int round = 0; round < 60; ++round) {
        const int w = 64 << (round % 5), h = 64 << ((round / 5) % 4), padding = round % 3;
        AtlasRectPacker p(w, h, padding);
        int next = 0;
        const int batches = 1 + round % 4;
        for (int b = 0; b < batches; ++b) {
            const int count = 5 + int(rng() % 60);
            for (int i = 0; i < count; ++i) {
                std::uniform_int_distribution<int> side(1, std::max(2, w / 3));
                p.AddItem(side(rng), std::uniform_int_distribution<int>(1, std::max(2, h / 3))(rng), next++);
            }
            p.Pack(round % 2 == 0);
        }
        std::set<int> seen;
        const std::vector<RectInt> placed = Placed(p);
        for (size_t i = 0; i < placed.size(); ++i) {
            const RectInt& a = placed[i];
            EXPECT_TRUE(seen.insert(p.PlacedItemIndex(int(i))).second);
            EXPECT_GE(a.x, 0);
            EXPECT_GE(a.y, 0);
            EXPECT_LE(a.xMax() + padding, w) << a << " round " << round;
            EXPECT_LE(a.yMax() + padding, h) << a << " round " << round;
            for (size_t j = 0; j < i; ++j) {
                const RectInt& b = placed[j];
                const bool apart = a.xMax() + padding <= b.x || b.xMax() + padding <= a.x ||
                                   a.yMax() + padding <= b.y || b.yMax() + padding <= a.y;
                EXPECT_TRUE(apart) << a << " and " << b << " round " << round;
            }
        }
    }
}
