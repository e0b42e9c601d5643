/*
 * Narrows a raycast to the graphics near a point by sorting their bounds into a uniform grid of
 * depth lists. Moved only queues a graphic; the work waits for the next Candidates call, which
 * either makes everything again through Build or lifts each queued graphic out with Unplace and
 * puts it back with Place. Entries are keyed by depth, the graphic's index in the drawing order,
 * so a new order has to be announced with Invalidate before the next query.
 */
#include "engine/ui/CanvasHitIndex.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A graphic over more cells than this is tested at every point instead (a backdrop, a frame).
constexpr int kMostCells = 16;

}  // namespace

void CanvasHitIndex::Moved(Graphic& graphic) {
    // The flag keeps a graphic in the queue once, however often it moves between queries. Build
    // and Candidates clear it as they empty the queue.
    if (graphic.hitMoved_) return;
    graphic.hitMoved_ = true;
    moved_.emplace_back(&graphic);
}

CanvasHitIndex::Bounds CanvasHitIndex::BoundsOf(const Graphic& g, const Matrix4x4& worldToCanvas) {
    Bounds b;
    const RectTransform* r = g.GetRectTransform();
    if (!r) return b;  // not flat: always a candidate
    // The rect grown by a negative padding (a positive one only shrinks what is hit).
    const Vector4 pad = g.raycastPadding;
    const Rect& local = r->LocalRect();
    // A left padding of -10 moves the left edge out by 10, while +10 counts as 0 here. The bounds
    // may be larger than what is hit but not smaller, or a real hit would be dropped.
    const float lx0 = local.xMin() + std::min(pad.x, 0.0f), ly0 = local.yMin() + std::min(pad.y, 0.0f);
    const float lx1 = local.xMax() - std::min(pad.z, 0.0f), ly1 = local.yMax() - std::min(pad.w, 0.0f);
    const Matrix4x4 toCanvas = worldToCanvas * r->LocalToWorldMatrix();
    float depth = 0;
    bool first = true;
    for (const Vector3 corner :
         {Vector3(lx0, ly0, 0), Vector3(lx0, ly1, 0), Vector3(lx1, ly1, 0), Vector3(lx1, ly0, 0)}) {
        const Vector3 p = toCanvas.MultiplyPoint3x4(corner);
        b.x0 = first ? p.x : std::min(b.x0, p.x);
        b.y0 = first ? p.y : std::min(b.y0, p.y);
        b.x1 = first ? p.x : std::max(b.x1, p.x);
        b.y1 = first ? p.y : std::max(b.y1, p.y);
        depth = std::max(depth, std::fabs(p.z));
        first = false;
    }
    // Width plus height sets the scale of both tolerances: a 160 by 40 box has an extent of 200,
    // so its corners may lie up to 0.02 off the plane and its margin is 0.201.
    const float extent = (b.x1 - b.x0) + (b.y1 - b.y0);
    // In the canvas's plane, a point of the canvas's plane is the point the graphic's own test
    // reads (the margin covers the rounding of either way there).
    b.flat = std::isfinite(extent) && std::isfinite(depth) && depth <= 1e-4f * extent;
    const float margin = 1e-3f * extent + 1e-3f;
    b.x0 -= margin;
    b.y0 -= margin;
    b.x1 += margin;
    b.y1 += margin;
    return b;
}

int CanvasHitIndex::Column(float x) const {
    // Positions outside the grid fall into the nearest edge column, for points and boxes alike, so
    // a graphic that moved beyond the grid is still found there. The tests run on the float, since
    // casting a NaN or an out-of-range value to int is undefined.
    const float c = std::floor((x - x0_) / cellW_);
    return c <= 0 || !(c == c)                     ? 0
           : c >= static_cast<float>(columns_ - 1) ? columns_ - 1
                                                   : static_cast<int>(c);
}

int CanvasHitIndex::Row(float y) const {
    const float r = std::floor((y - y0_) / cellH_);
    return r <= 0 || !(r == r) ? 0 : r >= static_cast<float>(rows_ - 1) ? rows_ - 1 : static_cast<int>(r);
}

void CanvasHitIndex::Place(uint32_t depth, const Bounds& bounds) {
    Entry& e = entries_[depth];
    e.bounds = bounds;
    e.indexed = true;
    e.c0 = Column(bounds.x0);
    e.c1 = Column(bounds.x1);
    e.r0 = Row(bounds.y0);
    e.r1 = Row(bounds.y1);
    // A box over 3 by 5 cells is 15 and goes into the grid; 4 by 5 is 20 and goes on the always
    // list, which saves writing its depth into every cell at each move.
    e.always = !bounds.flat || (e.c1 - e.c0 + 1) * (e.r1 - e.r0 + 1) > kMostCells;
    if (e.always) {
        always_.push_back(depth);
        return;
    }
    for (int r = e.r0; r <= e.r1; ++r)
        for (int c = e.c0; c <= e.c1; ++c)
            cells_[static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c)].push_back(
                depth);
}

void CanvasHitIndex::Unplace(uint32_t depth) {
    Entry& e = entries_[depth];
    if (!e.indexed) return;
    auto drop = [depth](std::vector<uint32_t>& list) {
        // Candidates sorts its result, so order within a list is free and the last element can
        // fill the gap.
        auto it = std::find(list.begin(), list.end(), depth);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    // The cell range recorded by Place is used, because the graphic has moved since and only the
    // old cells hold its depth.
    if (e.always) {
        drop(always_);
    } else {
        for (int r = e.r0; r <= e.r1; ++r)
            for (int c = e.c0; c <= e.c1; ++c)
                drop(cells_[static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c)]);
    }
    e.indexed = false;
}

void CanvasHitIndex::Build(const std::vector<Graphic*>& order, const Matrix4x4& worldToCanvas) {
    // The flags have to go with the queue, or Moved would turn these graphics away from then on.
    for (const Handle<Graphic>& h : moved_)
        if (Graphic* g = h.Get()) g->hitMoved_ = false;
    moved_.clear();
    entries_.assign(order.size(), Entry());
    std::vector<Bounds> bounds(order.size());
    size_t flat = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t depth = 0; depth < order.size(); ++depth) {
        if (!order[depth]) continue;
        bounds[depth] = BoundsOf(*order[depth], worldToCanvas);
        const Bounds& b = bounds[depth];
        if (!b.flat) continue;
        x0 = flat ? std::min(x0, b.x0) : b.x0;
        y0 = flat ? std::min(y0, b.y0) : b.y0;
        x1 = flat ? std::max(x1, b.x1) : b.x1;
        y1 = flat ? std::max(y1, b.y1) : b.y1;
        ++flat;
    }
    // About two graphics a cell.
    const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(flat) / 2.0)), 1, 256);
    // 200 flat graphics give a side of 10 and so 100 cells. With none there is still one cell for
    // a query to read.
    columns_ = rows_ = side;
    x0_ = x0;
    y0_ = y0;
    // The lower limit keeps the divisions in Column and Row defined when no flat graphic gave the
    // grid a size.
    cellW_ = std::max((x1 - x0) / static_cast<float>(side), 1e-6f);
    cellH_ = std::max((y1 - y0) / static_cast<float>(side), 1e-6f);
    cells_.assign(static_cast<size_t>(side) * static_cast<size_t>(side), {});
    always_.clear();
    for (size_t depth = 0; depth < order.size(); ++depth)
        if (order[depth]) Place(static_cast<uint32_t>(depth), bounds[depth]);
    moves_ = 0;
    paddingWrites_ = RaycastPadding::Writes();
    worldToCanvas_ = worldToCanvas;
    stale_ = false;
}

void CanvasHitIndex::Candidates(const std::vector<Graphic*>& order, const Matrix4x4& worldToCanvas,
                                Vector2 point, std::vector<uint32_t>& out) {
    out.clear();
    // Made again when the order changed, a padding was written anywhere, the canvas moved, or
    // so much moved that the grid no longer fits.
    if (stale_ || entries_.size() != order.size() || paddingWrites_ != RaycastPadding::Writes() ||
        worldToCanvas != worldToCanvas_ || moved_.size() > order.size() / 4 + 16 ||
        moves_ > order.size() + 64) {
        // With 100 graphics this takes more than 41 queued or more than 164 placed again since the
        // last build. The index starts stale, so the first query comes here before any cell is
        // read.
        Build(order, worldToCanvas);
    } else {
        for (const Handle<Graphic>& h : moved_) {
            Graphic* g = h.Get();
            if (!g) continue;
            g->hitMoved_ = false;
            const int depth = g->depth_;
            // A queued graphic may no longer be in this order, so its depth counts only if that
            // slot holds the same graphic.
            if (depth < 0 || static_cast<size_t>(depth) >= order.size() ||
                order[static_cast<size_t>(depth)] != g)
                continue;
            Unplace(static_cast<uint32_t>(depth));
            Place(static_cast<uint32_t>(depth), BoundsOf(*g, worldToCanvas));
            ++moves_;
        }
        moved_.clear();
    }
    for (uint32_t depth : cells_[static_cast<size_t>(Row(point.y)) * static_cast<size_t>(columns_) +
                                 static_cast<size_t>(Column(point.x))])
        if (entries_[depth].bounds.Holds(point)) out.push_back(depth);
    // Flat graphics are on this list for their size and can still be ruled out by their bounds;
    // the rest are passed on untested.
    for (uint32_t depth : always_)
        if (!entries_[depth].bounds.flat || entries_[depth].bounds.Holds(point)) out.push_back(depth);
    std::sort(out.begin(), out.end());
}

}  // namespace engine
