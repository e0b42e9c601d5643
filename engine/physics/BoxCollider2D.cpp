#include "engine/physics/BoxCollider2D.h"

#include <cmath>
#include <limits>

#include "engine/world/Transform.h"

namespace engine {

void BoxCollider2D::SetSize(const Vector2& size) {
    size_ = size;
    ShapeChanged();
}

Bounds BoxCollider2D::WorldBounds() const {
    const Vector2 h(std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f);
    const Vector2 o = Offset();
    Vector2 lo(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity());
    Vector2 hi = -lo;
    for (const Vector2 corner : {Vector2(o.x - h.x, o.y - h.y), Vector2(o.x + h.x, o.y - h.y),
                                 Vector2(o.x + h.x, o.y + h.y), Vector2(o.x - h.x, o.y + h.y)}) {
        const Vector2 w = ToWorld(corner);
        lo = Vector2(std::fmin(lo.x, w.x), std::fmin(lo.y, w.y));
        hi = Vector2(std::fmax(hi.x, w.x), std::fmax(hi.y, w.y));
    }
    Bounds b;
    b.SetMinMax(Vector3(lo.x, lo.y, -1.0f), Vector3(hi.x, hi.y, 1.0f));
    return b;
}

bool BoxCollider2D::SegmentHit(Vector2 a, Vector2 b, float& fraction, Vector2& normal) const {
    // In local space the box is axis-aligned and the segment maps affinely, so fractions agree.
    Vector2 la, lb;
    if (!ToLocal(a, la) || !ToLocal(b, lb)) return false;
    const Vector2 h(std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f);
    const Vector2 lo = Offset() - h, hi = Offset() + h;
    const double o[2] = {la.x, la.y}, d[2] = {double(lb.x) - la.x, double(lb.y) - la.y};
    const double l[2] = {lo.x, lo.y}, u[2] = {hi.x, hi.y};
    double enter = -std::numeric_limits<double>::infinity(), leave = std::numeric_limits<double>::infinity();
    int axis = -1;
    double sign = 0;
    for (int i = 0; i < 2; ++i) {
        if (d[i] == 0) {
            if (o[i] < l[i] || o[i] > u[i]) return false;
            continue;
        }
        double t1 = (l[i] - o[i]) / d[i], t2 = (u[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            axis = i;
            sign = d[i] > 0 ? -1.0 : 1.0;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    if (leave < 0 || enter > 1) return false;
    const Vector2 dir = (b - a).normalized();
    if (enter <= 0 || axis < 0) {
        // The start is inside (or on the box with the segment going in).
        fraction = 0;
        normal = -dir;
        return true;
    }
    fraction = float(enter);
    // The local normal maps by the inverse transpose of the object's 2D matrix.
    const Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    const Vector2 ln = axis == 0 ? Vector2(float(sign), 0) : Vector2(0, float(sign));
    // Inverse transpose of [[m00 m01] [m10 m11]] is [[m11 -m10] [-m01 m00]] / det.
    Vector2 n(m(1, 1) * ln.x - m(1, 0) * ln.y, -m(0, 1) * ln.x + m(0, 0) * ln.y);
    const float det = m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0);
    if (det < 0) n = -n;
    normal = n.normalized();
    return true;
}

}  // namespace engine
