#include "ui/helpers/BezierCurve.h"

#include <cmath>
#include <cstdio>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/DebugDraw.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/ClassOffer.h"

using engine::Vector3;

BezierPoint* BezierCurve::Item(int32_t index) const {
    BezierPoint* p = nullptr;
    TryGetPointByIndex(index, p);
    return p;
}

BezierPoint* BezierCurve::lastPt() const {
    return points.empty() ? nullptr : points.back().Get();
}

bool BezierCurve::TryGetPointByIndex(int32_t index, BezierPoint*& point) const {
    point = nullptr;
    if (index < 0 || index >= pointCount()) return false;
    point = points[static_cast<size_t>(index)].Get();
    return true;
}

int32_t BezierCurve::GetPointIndex(const BezierPoint* point) const {
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i].Get() == point) return static_cast<int32_t>(i);
    return -1;
}

void BezierCurve::SetClose(bool close) {
    if (close == _close) return;
    _close = close;
    SetDirty();
}

void BezierCurve::AddPoint(BezierPoint* point) {
    PointList next = points;
    next.emplace_back(point);
    points = std::move(next);
    SetDirty();
}

void BezierCurve::RemovePoint(BezierPoint* point) {
    PointList next = points;
    for (auto it = next.begin(); it != next.end(); ++it)
        if (it->Get() == point) {
            next.erase(it);
            break;
        }
    points = std::move(next);
    SetDirty();
}

BezierPoint* BezierCurve::AddPointAt(const Vector3& position, bool local) {
    char name[32];
    std::snprintf(name, sizeof name, "Point_%02d", pointCount());
    engine::SceneObject* object = engine::SceneObject::Create(name);
    engine::Transform& t = object->GetTransform();
    t.SetParent(&GetTransform(), false);
    if (local)
        t.SetLocalPosition(position);
    else
        t.SetPosition(position);
    t.SetLocalRotation(engine::Quaternion::identity);
    t.SetLocalScale(Vector3::one);
    BezierPoint* point = object->Add<BezierPoint>();
    if (point) point->SetCurve(this);
    return point;
}

void BezierCurve::ClearPoint() {
    for (const auto& p : points)
        if (BezierPoint* point = p.Get()) engine::Runtime::Current().Destroy(&point->Owner());
    points = PointList();
    segmentsValid_ = false;
}

void BezierCurve::ModifyPoint(int32_t index, const Vector3& position, const Vector3& handle1,
                              const Vector3& handle2, bool local) {
    BezierPoint* p = nullptr;
    if (!TryGetPointByIndex(index, p) || !p) return;
    if (local)
        p->SetLocalPosition(position);
    else
        p->SetPosition(position);
    p->SetHandle1(handle1);
    p->SetHandle2(handle2);
}

size_t BezierCurve::SegmentCount() const {
    if (points.size() < 2) return _close && !points.empty() ? 1 : 0;
    return points.size() - 1 + (_close ? 1 : 0);
}

void BezierCurve::EnsureSegmentLengths() {
    if (segmentsValid_ && measuredResolution_ == resolution && segmentLengths_.size() == SegmentCount())
        return;
    segmentLengths_.clear();
    for (size_t k = 1; k < points.size(); ++k)
        segmentLengths_.push_back(ApproximateLength(points[k - 1].Get(), points[k].Get(), resolution));
    if (_close && !points.empty())
        segmentLengths_.push_back(ApproximateLength(points.back().Get(), points.front().Get(), resolution));
    measuredResolution_ = resolution;
    segmentsValid_ = true;
}

float BezierCurve::length() {
    if (!dirty_) return _length;
    segmentsValid_ = false;
    EnsureSegmentLengths();
    float sum = 0;
    for (float l : segmentLengths_)
        sum += l;
    _length = sum;
    dirty_ = false;
    return _length;
}

namespace {
Vector3 PositionOf(const BezierPoint* p) {
    return p ? p->position() : Vector3::zero;
}
Vector3 DirectionOf(const BezierPoint* p) {
    return p ? p->direction() : Vector3::zero;
}
}  // namespace

Vector3 BezierCurve::GetPointAt(float t, Vector3& direction) {
    direction = Vector3::zero;
    if (points.empty()) return Vector3::zero;
    const BezierPoint* first = points.front().Get();
    const BezierPoint* last = points.back().Get();
    if (t <= 0) {
        direction = DirectionOf(first);
        return PositionOf(first);
    }
    if (t >= 1) {
        direction = DirectionOf(last);
        return PositionOf(last);
    }
    // A dirty curve clears its segment cache here, so the shares below are measured afresh.
    const float total = length();
    EnsureSegmentLengths();
    if (!(total > 0)) {
        direction = DirectionOf(first);
        return PositionOf(first);
    }
    float start = 0;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        const float share = segmentLengths_[k] / total;
        if (t < start + share)
            return GetPoint(points[k].Get(), points[k + 1].Get(), (t - start) / share, direction);
        start += share;
    }
    if (_close) {
        const float share = segmentLengths_.back() / total;
        return GetPoint(last, first, (t - start) / share, direction);
    }
    // Past the open segments (rounding, or a length cached before the points moved): the end.
    direction = DirectionOf(last);
    return PositionOf(last);
}

Vector3 BezierCurve::GetPoint(const BezierPoint* p1, const BezierPoint* p2, float t, Vector3& direction) {
    const Vector3 d1 = DirectionOf(p1), d2 = DirectionOf(p2);
    direction = d1 + (d2 - d1) * engine::Mathf::Clamp01(t);
    if (!p1) engine::Log::Error("p1 == null");
    if (!p2) engine::Log::Error("p2 == null");
    // A missing end: the other end stands for the whole segment.
    if (!p1 || !p2) return p1 ? p1->position() : PositionOf(p2);
    const bool out = !(p1->handle2() == Vector3::zero);
    const bool in = !(p2->handle1() == Vector3::zero);
    if (out && in)
        return GetCubicCurvePoint(p1->position(), p1->globalHandle2(), p2->globalHandle1(), p2->position(),
                                  t);
    if (out) return GetQuadraticCurvePoint(p1->position(), p1->globalHandle2(), p2->position(), t);
    if (in) return GetQuadraticCurvePoint(p1->position(), p2->globalHandle1(), p2->position(), t);
    return GetLinearPoint(p1->position(), p2->position(), t);
}

float BezierCurve::ApproximateLength(const BezierPoint* p1, const BezierPoint* p2, int32_t resolution) {
    if (resolution < 1) return 0;
    Vector3 previous = PositionOf(p1), direction;
    float sum = 0;
    const float steps = static_cast<float>(resolution);
    for (int32_t i = 0; i <= resolution; ++i) {
        const Vector3 q = GetPoint(p1, p2, static_cast<float>(i) / steps, direction);
        sum += Vector3::Distance(previous, q);
        previous = q;
    }
    return sum;
}

Vector3 BezierCurve::GetCubicCurvePoint(const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                        const Vector3& p4, float t) {
    t = engine::Mathf::Clamp01(t);
    const float u = 1 - t;
    return p1 * (u * u * u) + p2 * (3 * u * u * t) + p3 * (3 * u * t * t) + p4 * (t * t * t);
}

Vector3 BezierCurve::GetQuadraticCurvePoint(const Vector3& p1, const Vector3& p2, const Vector3& p3,
                                            float t) {
    t = engine::Mathf::Clamp01(t);
    const float u = 1 - t;
    return p1 * (u * u) + p2 * (2 * u * t) + p3 * (t * t);
}

Vector3 BezierCurve::GetLinearPoint(const Vector3& p1, const Vector3& p2, float t) {
    return p1 + (p2 - p1) * t;
}

Vector3 BezierCurve::GetCatmullRomCurvePoint(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                             const Vector3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (-p0 + p2) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (-p0 + p1 * 3 - p2 * 3 + p3) * t3) *
           0.5f;
}

Vector3 BezierCurve::GetPoint(float t, const std::vector<Vector3>& positions) {
    t = engine::Mathf::Clamp01(t);
    const size_t n = positions.size();
    if (n == 0) return Vector3::zero;
    // Binomial coefficients built up one from the last in floating point: any number of positions.
    const int degree = static_cast<int>(n) - 1;
    Vector3 sum = Vector3::zero;
    double coefficient = 1;
    for (int k = 0; k <= degree; ++k) {
        if (k > 0) coefficient = coefficient * (degree - k + 1) / k;
        const float weight = static_cast<float>(coefficient) * std::pow(t, static_cast<float>(k)) *
                             std::pow(1 - t, static_cast<float>(degree - k));
        sum = sum + positions[static_cast<size_t>(k)] * weight;
    }
    return sum;
}

void BezierCurve::DrawCurve(const BezierPoint* p1, const BezierPoint* p2, int32_t resolution) {
    if (resolution < 1) return;
    Vector3 previous = PositionOf(p1), direction;
    for (int32_t i = 1; i <= resolution; ++i) {
        const Vector3 q = GetPoint(p1, p2, static_cast<float>(i) / static_cast<float>(resolution), direction);
        engine::DebugDraw::DrawLine(previous, q);
        previous = q;
    }
}

void BezierCurve::DrawDebugShapes() {
    if (points.size() <= 1) return;
    for (size_t k = 1; k < points.size(); ++k)
        DrawCurve(points[k - 1].Get(), points[k].Get(), resolution);
    if (_close) DrawCurve(points.back().Get(), points.front().Get(), resolution);
    DrawSplineFrustrum();
}

void BezierCurve::DrawSplineFrustrum() {
    const float s = FrustrumSizeSlider * 10;
    const float w = s * FrustrumSize * 0.42261827f;
    const float z = s * FrustrumSize * 0.90630776f;
    const auto& device = engine::Application::Get().device;
    for (const auto& handle : points) {
        const BezierPoint* point = handle.Get();
        if (!point) continue;
        const Vector3 p = point->position();
        const engine::Quaternion r = engine::Quaternion::Euler(point->direction());
        if (EnableFieldOfViewFlag && device.screenWidth > 0) {
            const float h =
                w * static_cast<float>(device.screenHeight) / static_cast<float>(device.screenWidth);
            engine::Color yellow = engine::Color::yellow;
            yellow.a = 0.5f;
            const Vector3 c1 = p + r * Vector3(-w, h, z), c2 = p + r * Vector3(w, h, z);
            const Vector3 c3 = p + r * Vector3(w, -h, z), c4 = p + r * Vector3(-w, -h, z);
            for (const Vector3& c : {c1, c2, c3, c4})
                engine::DebugDraw::DrawLine(p, c, yellow);
            engine::DebugDraw::DrawLine(c1, c2, yellow);
            engine::DebugDraw::DrawLine(c2, c3, yellow);
            engine::DebugDraw::DrawLine(c3, c4, yellow);
            engine::DebugDraw::DrawLine(c4, c1, yellow);
            engine::DebugDraw::DrawWireSphere(c1, s * CornerSize, engine::Color::red);
        }
        engine::DebugDraw::DrawWireSphere(p, s * SplinePointSize, engine::Color::white);
    }
}

void BezierCurve::RegisterComponent(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<BezierCurve>("BezierCurve")
        .Field(Member("resolution", &BezierCurve::resolution))
        .Field(Member("drawColor", &BezierCurve::drawColor))
        .Field(Member("EnableFieldOfViewFlag", &BezierCurve::EnableFieldOfViewFlag))
        .Field(Member("FrustrumSizeSlider", &BezierCurve::FrustrumSizeSlider))
        .Field(Member("_close", &BezierCurve::_close))
        .Field(Member("points", &BezierCurve::points));
}

namespace bezier_curve {
const shell::ClassOffer kBezierCurveOffer{"ui", nullptr, BezierCurve::RegisterComponent};
}  // namespace bezier_curve
