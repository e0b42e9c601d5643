/*
 * Places queued items on a page by keeping a list of free rectangles. For each item Pack has
 * FindFreeRect pick a rectangle, puts the item at its low corner, and has SplitFreeRects replace
 * the rectangles it touches with the leftover pieces. Those pieces pass through one static list,
 * which has to be empty again before the next placement. List order is part of the result, since
 * the search runs from the end and a tie in x goes to the newer entry.
 */
#include "ui/atlas/AtlasRectPacker.h"

#include <algorithm>

#include "ui/atlas/RectListUtil.h"

using engine::RectInt;

AtlasRectPacker::AtlasRectPacker(int width, int height, int padding) {
    placedRects_.reserve(16);
    placedItemIndexes_.reserve(16);
    Reset(width, height, padding);
}

void AtlasRectPacker::Reset(int width, int height, int padding) {
    binWidth_ = width;
    binHeight_ = height;
    padding_ = padding;
    // One past the page width, so the first fitting rectangle beats the starting value: 1025 on a
    // page 1024 wide.
    choiceSeed_ = RectInt{width + 1, height + 1, 0, 0};
    pendingItems_.clear();
    placedRects_.clear();
    placedItemIndexes_.clear();
    freeRects_.clear();
    SplitPieces().clear();
    freeRects_.push_back(RectInt{0, 0, width, height});
}

std::vector<RectInt>& AtlasRectPacker::SplitPieces() {
    static std::vector<RectInt> pieces;
    return pieces;
}

void AtlasRectPacker::AddItem(int width, int height, int itemIndex) {
    pendingItems_.push_back({width, height, itemIndex});
}

// With a 100 x 100 page, padding 1 and items 30 x 20 and 50 x 40, the wider item goes to (0, 0)
// and leaves free rectangles at (0, 41) and (51, 0); the other then takes (0, 41), the smaller x.
// Unsorted, the item added last goes first.
void AtlasRectPacker::Pack(bool sortByWidth) {
    // Ascending, so that taking from the end packs the widest first.
    if (sortByWidth)
        std::sort(pendingItems_.begin(), pendingItems_.end(),
                  [](const Item& a, const Item& b) { return a.width < b.width; });
    std::vector<RectInt>& pieces = SplitPieces();
    while (!pendingItems_.empty()) {
        const Item item = RectListUtil::PopLast(pendingItems_);
        const int i = FindFreeRect(item.width, item.height);
        // The item has already left the queue, so a later Pack does not try it again.
        if (i < 0) continue;
        const RectInt& f = freeRects_[static_cast<size_t>(i)];
        const RectInt placed{f.x, f.y, item.width, item.height};
        placedRects_.push_back(placed);
        placedItemIndexes_.push_back(item.index);
        SplitFreeRects(placed);
        while (!pieces.empty())
            freeRects_.push_back(RectListUtil::PopLast(pieces));
    }
}

// With padding 1, the widest item a 1024 page takes is 1023. An exact fit ends the search at once,
// even if a rectangle further left would come later in it.
int AtlasRectPacker::FindFreeRect(int width, int height) const {
    const int needW = width + padding_, needH = height + padding_;
    int bestX = choiceSeed_.x;
    int result = -1;
    for (int i = static_cast<int>(freeRects_.size()) - 1; i >= 0; --i) {
        const RectInt& f = freeRects_[static_cast<size_t>(i)];
        if (!(f.x < bestX && f.width >= needW && f.height >= needH)) continue;
        if (needW == f.width && f.width <= f.height && f.xMax() < binWidth_) return i;
        if (needH == f.height && f.height <= f.width) return i;
        bestX = f.x;
        result = i;
    }
    return result;
}

void AtlasRectPacker::SplitFreeRects(const RectInt& p) {
    const RectInt used = padding_ != 0 ? RectInt{p.x, p.y, p.width + padding_, p.height + padding_} : p;
    std::vector<RectInt>& pieces = SplitPieces();
    // Runs backwards because the swap removal fills slot i with an entry that was already visited.
    for (int i = static_cast<int>(freeRects_.size()) - 1; i >= 0; --i) {
        const RectInt f = freeRects_[static_cast<size_t>(i)];
        // Overlapping the used rectangle, or only meeting its high-x or high-y edge.
        const bool touched = p.x < f.xMax() && f.x < p.xMax() + padding_ + 1 && p.y < f.yMax() &&
                             f.y < p.yMax() + padding_ + 1;
        if (!touched) continue;
        // A rectangle that merely meets the used edge comes back whole as one of its own pieces,
        // and so takes part in the pruning.
        SplitFreeRect(used, f, pieces);
        RectListUtil::RemoveAtSwapBack(freeRects_, i);
    }
    PruneContained(pieces);
}

// Used (10, 10, 20, 20) in free (0, 0, 100, 100) gives (30, 0, 70, 100), (0, 0, 10, 100), (0, 0,
// 100, 10) and (0, 30, 100, 70), which overlap at the corners.
void AtlasRectPacker::SplitFreeRect(const RectInt& u, const RectInt& f, std::vector<RectInt>& out) {
    if (f.xMax() - u.xMax() >= 1) out.push_back({u.xMax(), f.y, f.xMax() - u.xMax(), f.height});
    if (u.x - f.x >= 1) out.push_back({f.x, f.y, u.x - f.x, f.height});
    if (u.y - f.y >= 1) out.push_back({f.x, f.y, f.width, u.y - f.y});
    if (f.yMax() - u.yMax() >= 1) out.push_back({f.x, u.yMax(), f.width, f.yMax() - u.yMax()});
    // A wholly covered rectangle gives no piece: nothing of it is free any more (kept, it would let
    // the next item land on the one just placed).
}

// Of two equal pieces the later one is removed first, so one copy survives.
void AtlasRectPacker::PruneContained(std::vector<RectInt>& list) {
    for (int a = static_cast<int>(list.size()) - 1; a >= 0; --a) {
        const RectInt ra = list[static_cast<size_t>(a)];
        for (int b = static_cast<int>(list.size()) - 1; b >= 0; --b) {
            if (b == a) continue;
            const RectInt& rb = list[static_cast<size_t>(b)];
            if (rb.x <= ra.x && rb.xMax() >= ra.xMax() && rb.y <= ra.y && rb.yMax() >= ra.yMax()) {
                RectListUtil::RemoveAtSwapBack(list, a);
                // Slot a now holds another piece or none, so comparing further would be wrong.
                break;
            }
        }
    }
}
