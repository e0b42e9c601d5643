#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/RectInt.h"

// Places rectangles of whole pixels on one page of fixed size, in batches. The free space is a
// list of free rectangles that may overlap; each placement splits every free rectangle it touches
// into up to four pieces reaching as far as that rectangle did. The choice is the leftmost free
// rectangle that holds the item with its padding, searched from the newest, with two exact-fit
// shortcuts; padding is kept on the high-x and high-y sides only. An item that finds no room is
// dropped. Page coordinates start at the corner where packing starts (the atlas page puts it at the
// top left). Main thread only: the pieces of a placement go through one list shared by all packers.
class AtlasRectPacker {
  public:
    struct Item {
        int32_t width = 0;
        int32_t height = 0;
        int32_t index = 0;
    };

    AtlasRectPacker(int width, int height, int padding);
    virtual ~AtlasRectPacker() = default;

    // An empty page of that size and padding: one free rectangle, nothing pending or placed.
    void Reset(int width, int height, int padding);

    virtual int PlacedItemIndex(int i) const { return placedItemIndexes_[static_cast<size_t>(i)]; }
    // Queues an item for the next Pack; nothing is checked.
    virtual void AddItem(int width, int height, int itemIndex);
    // Places the pending items (widest first when sorting by width); the queue is empty after it.
    virtual void Pack(bool sortByWidth);
    virtual int PlacedCount() const { return static_cast<int>(placedRects_.size()); }
    virtual engine::RectInt PlacedRect(int i) const { return placedRects_[static_cast<size_t>(i)]; }

    int BinWidth() const { return binWidth_; }
    int BinHeight() const { return binHeight_; }
    int Padding() const { return padding_; }
    // The free rectangles in their list order (the order decides later choices).
    const std::vector<engine::RectInt>& FreeRects() const { return freeRects_; }

  private:
    int FindFreeRect(int width, int height) const;
    void SplitFreeRects(const engine::RectInt& placed);
    static void SplitFreeRect(const engine::RectInt& used, const engine::RectInt& free,
                              std::vector<engine::RectInt>& out);
    static void PruneContained(std::vector<engine::RectInt>& list);
    static std::vector<engine::RectInt>& SplitPieces();

    int binWidth_ = 0;
    int binHeight_ = 0;
    int padding_ = 0;
    engine::RectInt choiceSeed_;
    std::vector<Item> pendingItems_;
    std::vector<engine::RectInt> placedRects_;
    std::vector<int> placedItemIndexes_;
    std::vector<engine::RectInt> freeRects_;
};
