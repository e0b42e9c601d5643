/*
 * Finds the circle through the sites of three neighbouring arcs: its centre is a possible vertex,
 * and its lowest point decides when the sweep takes the event. Both arc constructors end in
 * ComputeCircle, which turns down sites in a line, computes ordinary triples directly and sends
 * triples with nearly equal coordinates through a turned frame. ThroughThree does the arithmetic
 * for both ways.
 */
#include "demo/voronoi/CircleEvent.h"

#include <cmath>
#include <numbers>

#include "demo/voronoi/VoronoiArena.h"

namespace {

struct Circle {
    double cx, cy, radius;
};

// The circle through three points from the crossing of two perpendicular bisectors; slopes in
// float, the rest in double.
Circle ThroughThree(float px, float py, float mx, float my, float rx, float ry) {
    // For (0,0), (1,2), (3,1) the slopes are 2 and -0.5, so the bisectors have slopes -0.5 and 2;
    // they cross at (1.5, 0.5) and the radius is about 1.58.
    const float s1 = (my - py) / (mx - px);
    const float s2 = (ry - my) / (rx - mx);
    const double ma = -1.0 / static_cast<double>(s1);
    const double mb = -1.0 / static_cast<double>(s2);
    const double ba = 0.5 * static_cast<double>(py + my) - 0.5 * ma * static_cast<double>(px + mx);
    const double bb = 0.5 * static_cast<double>(my + ry) - 0.5 * mb * static_cast<double>(mx + rx);
    Circle c;
    c.cx = (bb - ba) / (ma - mb);
    c.cy = bb + mb * c.cx;
    const double dx = static_cast<double>(px) - c.cx, dy = static_cast<double>(py) - c.cy;
    c.radius = std::sqrt(dx * dx + dy * dy);
    return c;
}

constexpr float kTolerance = 1e-6f;

}  // namespace

// The copies fix the half-edges as they stand at this moment; a later change to a live arc's
// record does not reach the event.
CircleEvent::CircleEvent(ArcNode* left, ArcNode* middle, ArcNode* right, VoronoiArena& arena)
    : leftArc_(left->GetArcSite()->Clone(arena)),
      middleArc_(middle->GetArcSite()->Clone(arena)),
      rightArc_(right->GetArcSite()->Clone(arena)),
      leftNode_(left),
      rightNode_(right),
      middleNode_(middle) {
    exists_ = ComputeCircle();
}

CircleEvent::CircleEvent(ArcSite* left, ArcSite* middle, ArcSite* right)
    : leftArc_(left), middleArc_(middle), rightArc_(right) {
    exists_ = ComputeCircle();
}

bool CircleEvent::StoreCircle(float px, float py, float mx, float my, float rx, float ry) {
    Circle c = ThroughThree(px, py, mx, my, rx, ry);
    radius_ = static_cast<float>(c.radius);
    x_ = static_cast<float>(c.cx);
    y_ = static_cast<float>(c.cy);
    return true;
}

bool CircleEvent::ComputeCircle() {
    const VoronoiSite* P = leftArc_->GetSite();
    const VoronoiSite* M = middleArc_->GetSite();
    const VoronoiSite* R = rightArc_->GetSite();
    const float px = P->GetX(), py = P->GetY(), mx = M->GetX(), my = M->GetY(), rx = R->GetX(),
                ry = R->GetY();
    // Three sites on one vertical line need their own test: both slopes would be infinite, and the
    // comparison below is false for an infinite or NaN difference.
    if (mx == rx && mx == px) return false;
    const float s1 = (my - py) / (mx - px);
    const float s2 = (ry - my) / (rx - mx);
    if (std::fabs(static_cast<double>(s1) - static_cast<double>(s2)) < static_cast<double>(kTolerance))
        return false;
    if (std::fabs(mx - px) < kTolerance || std::fabs(my - py) < kTolerance ||
        std::fabs(mx - rx) < kTolerance || std::fabs(my - ry) < kTolerance ||
        std::fabs(px - rx) < kTolerance || std::fabs(py - ry) < kTolerance) {
        // A bisector would be vertical: compute in a turned frame. Should a bisector turn exactly
        // horizontal there, a second angle serves; a circle that stays unknown gives no event.
        if (ComputeRotatedCircle(static_cast<double>(11.3f))) return true;
        if (ComputeRotatedCircle(static_cast<double>(37.7f))) return true;
        radius_ = x_ = y_ = 0.0f;
        return false;
    }
    return StoreCircle(px, py, mx, my, rx, ry);
}

bool CircleEvent::ComputeRotatedCircle(double degrees) {
    const double t = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(t), s = std::sin(t);
    auto turnX = [&](const VoronoiSite* p) { return static_cast<float>(c * p->GetX() - s * p->GetY()); };
    auto turnY = [&](const VoronoiSite* p) { return static_cast<float>(s * p->GetX() + c * p->GetY()); };
    const VoronoiSite* P = leftArc_->GetSite();
    const VoronoiSite* M = middleArc_->GetSite();
    const VoronoiSite* R = rightArc_->GetSite();
    Circle k = ThroughThree(turnX(P), turnY(P), turnX(M), turnY(M), turnX(R), turnY(R));
    // Turns the centre back by the same angle; the radius is the same in both frames.
    const double x = c * k.cx + s * k.cy;
    const double y = c * k.cy - s * k.cx;
    // A zero slope in the turned frame makes the centre infinite or NaN. No field is written
    // before this test, so a failed angle leaves the earlier values.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(k.radius)) return false;
    radius_ = static_cast<float>(k.radius);
    x_ = static_cast<float>(x);
    y_ = static_cast<float>(y);
    return true;
}

// Needs an event made from three arcs; a vertex made from a point has null arc records.
bool CircleEvent::IsClockwise(const CircleEvent& e) {
    return IsClockwise(e.leftArc_->GetSite(), e.middleArc_->GetSite(), e.rightArc_->GetSite());
}
