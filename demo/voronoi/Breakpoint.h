#pragma once

#include "demo/voronoi/VoronoiRecords.h"

// Where two neighbouring arcs of the beach line meet for a given height of the sweep line. The
// position is a cache: it changes only through ComputePosition, SetX and SetY.
class Breakpoint {
  public:
    // The two sites' positions are read now: they stay put while a build runs, and the sweep's
    // descent then touches the breakpoint alone.
    Breakpoint(ArcSite* leftArc, ArcSite* rightArc)
        : leftArc_(leftArc),
          rightArc_(rightArc),
          lx_(leftArc->GetSite()->GetX()),
          ly_(leftArc->GetSite()->GetY()),
          rx_(rightArc->GetSite()->GetX()),
          ry_(rightArc->GetSite()->GetY()) {}

    ArcSite* GetLeftArc() const { return leftArc_; }
    ArcSite* GetRightArc() const { return rightArc_; }
    float GetX() const { return x_; }
    void SetX(float x) { x_ = x; }
    float GetY() const { return y_; }
    void SetY(float y) { y_ = y; }
    // Recomputes the position for the sweep line at d; false (position kept) when the arcs do not
    // meet there. Just left of the result the left arc is the lower curve.
    bool ComputePosition(float d);

  private:
    ArcSite* leftArc_;
    ArcSite* rightArc_;
    float lx_, ly_, rx_, ry_;
    float x_ = 0.0f;
    float y_ = 0.0f;
};
