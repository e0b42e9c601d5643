#pragma once
#include <string>

// An angular interval of the ring list: its half width, its max and its min. Setting min or max
// moves the whole interval; setting extents or size changes only the half width.
class AngleBounds {
  public:
    AngleBounds() = default;
    AngleBounds(float min, float max) : extents_((max - min) * 0.5f), max_(max), min_(min) {}

    float center() const { return min_ + extents_; }
    float extents() const { return extents_; }
    void set_extents(float v) { extents_ = v; }
    float max() const { return max_; }
    void set_max(float v) {
        max_ = v;
        min_ = v - 2 * extents_;
    }
    float min() const { return min_; }
    void set_min(float v) {
        min_ = v;
        max_ = v + 2 * extents_;
    }
    float size() const { return 2 * extents_; }
    void set_size(float v) { extents_ = v * 0.5f; }

    // "AngleBounds: center[c],extents[e],min[a],max[b]".
    std::string ToString() const;

  private:
    float extents_ = 0;
    float max_ = 0;
    float min_ = 0;
};
