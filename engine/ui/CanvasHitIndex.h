#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

namespace engine {

class Graphic;

// Where the graphics of a sorting canvas lie in the canvas's plane, so that a raycast tests the
// few graphics whose bounds hold the point instead of every graphic. Each graphic's bounds are the
// box of its rect's corners in the canvas's space, grown by a negative raycast padding and by a
// margin for rounding; they are kept in a grid over the canvas. A graphic that does not lie in
// the canvas's plane (turned or moved along its normal), or that covers much of the grid, is
// always a candidate. The index follows the canvas's drawing order (a new order makes it again)
// and the graphics that moved since the last query (Moved).
class CanvasHitIndex {
  public:
    // Everything is to be worked out again (the drawing order changed).
    void Invalidate() { stale_ = true; }
    // The graphic's rect or placement changed.
    void Moved(Graphic& graphic);
    // The depths, in ascending order, of the graphics of the order that may hold the point (in the
    // canvas's own space). worldToCanvas is the canvas's matrix from the world.
    void Candidates(const std::vector<Graphic*>& order, const Matrix4x4& worldToCanvas, Vector2 point,
                    std::vector<uint32_t>& out);

  private:
    struct Bounds {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool flat = false;  // in the canvas's plane
        bool Holds(Vector2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    };
    struct Entry {
        Bounds bounds;
        bool indexed = false;                  // in the order and given a place
        bool always = false;                   // a candidate for every point
        int c0 = 0, r0 = 0, c1 = -1, r1 = -1;  // the cells it stands in
    };

    void Build(const std::vector<Graphic*>& order, const Matrix4x4& worldToCanvas);
    static Bounds BoundsOf(const Graphic& g, const Matrix4x4& worldToCanvas);
    void Place(uint32_t depth, const Bounds& bounds);
    void Unplace(uint32_t depth);
    int Column(float x) const;
    int Row(float y) const;

    std::vector<Entry> entries_;                // by depth
    std::vector<std::vector<uint32_t>> cells_;  // depths, column by column within rows
    std::vector<uint32_t> always_;
    std::vector<Handle<Graphic>> moved_;
    float x0_ = 0, y0_ = 0, cellW_ = 1, cellH_ = 1;
    int columns_ = 0, rows_ = 0;
    size_t moves_ = 0;  // places changed since the grid was made
    uint64_t paddingWrites_ = 0;
    Matrix4x4 worldToCanvas_;
    bool stale_ = true;
};

}  // namespace engine
