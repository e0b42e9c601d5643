/*
 * Answers bounds and segment queries for a circle from its world centre and radius, worked out
 * from the transform on each call, so nothing cached can go stale.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/world/Transform.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

Vector2 CircleCollider2D::WorldCenter() const {
    return ToWorld(Offset());
}

float CircleCollider2D::WorldRadius() const {
    const Vector3 s = GetTransform().LossyScale();
    return std::fabs(radius_) * std::max(std::fabs(s.x), std::fabs(s.y));
}

Bounds CircleCollider2D::WorldBounds() const {
    const Vector2 c = WorldCenter();
    const float r = WorldRadius();
    // Bounds takes full sizes, so z spans -1 to 1, as for BoxCollider2D.
    return Bounds(Vector3(c.x, c.y, 0), Vector3(2 * r, 2 * r, 2.0f));
}

bool CircleCollider2D::SegmentHit(Vector2 a, Vector2 b, float& fraction, Vector2& normal) const {
    const Vector2 c = WorldCenter();
    const double r = WorldRadius();
    const double ox = double(a.x) - c.x, oy = double(a.y) - c.y;
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double cc = ox * ox + oy * oy - r * r;
    // A start inside or on the circle hits at once, with the normal against the segment.
    if (cc <= 0) {
        fraction = 0;
        normal = -(b - a).normalized();
        return true;
    }
    const double aa = dx * dx + dy * dy;
    if (aa == 0) return false;
    const double bb = ox * dx + oy * dy;
    const double disc = bb * bb - aa * cc;
    if (disc < 0) return false;
    // The direction is not normalized, so t is already the fraction. From (-2, 0) to (2, 0)
    // against radius 0.5 at the origin, t is (8 - 2) / 16 = 0.375.
    const double t = (-bb - std::sqrt(disc)) / aa;
    if (t < 0 || t > 1) return false;
    fraction = float(t);
    const Vector2 p(float(a.x + dx * t), float(a.y + dy * t));
    normal = (p - c).normalized();
    return true;
}

}  // namespace engine
