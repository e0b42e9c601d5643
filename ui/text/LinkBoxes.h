#pragma once
#include <algorithm>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

// The boxes of a link's label, one per line it takes, from its vertices in order: each grows the
// box of its line, and one that lies left of that box begins the next line (the label wrapped).
// Close adds the last line's box.
class LinkBoxes {
  public:
    LinkBoxes(std::vector<engine::Rect>& boxes, const engine::Vector3& start)
        : boxes_(boxes), minX_(start.x), minY_(start.y), maxX_(start.x), maxY_(start.y) {}

    void Add(const engine::Vector3& p) {
        if (p.x < minX_) {
            Close();
            minX_ = maxX_ = p.x;
            minY_ = maxY_ = p.y;
            return;
        }
        minX_ = std::min(minX_, p.x);
        maxX_ = std::max(maxX_, p.x);
        minY_ = std::min(minY_, p.y);
        maxY_ = std::max(maxY_, p.y);
    }
    void Close() { boxes_.push_back(engine::Rect::MinMaxRect(minX_, minY_, maxX_, maxY_)); }

  private:
    std::vector<engine::Rect>& boxes_;
    float minX_, minY_, maxX_, maxY_;
};
