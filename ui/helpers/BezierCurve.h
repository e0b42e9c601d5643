#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "ui/helpers/BezierPoint.h"

namespace engine {
class ComponentRegistry;
}

// A piecewise Bezier path through its control points, in path order. A segment joins point k to
// point k + 1 (a closed curve adds one from the last point back to the first); its shape follows
// the handles that face into it: cubic with both, quadratic with one, straight with none.
// Positions along the path are fractions of its approximate arc length: each segment is measured
// as a polyline of `resolution` chords. The segment lengths and their total are computed when
// first asked for after a change and kept until the next one (dirty): adding, removing or moving a
// point (its per-frame check), a handle or direction write, closing or opening the curve.
class BezierCurve : public engine::Component {
  public:
    // Its component type with the kept fields, for templates and scenes (the library's component
    // registration calls it).
    static void RegisterComponent(engine::ComponentRegistry& registry);
    using PointList = std::vector<engine::Handle<BezierPoint>>;

    int32_t resolution = 30;
    engine::Color drawColor = engine::Color::white;
    bool EnableFieldOfViewFlag = true;
    float FrustrumSizeSlider = 0.5f;

    static constexpr float SplinePointSize = 0.021f;
    static constexpr float FrustrumSize = 0.3f;
    static constexpr float CornerSize = 0.01f;

    bool dirty() const { return dirty_; }
    void SetDirty() { dirty_ = true; }

    int32_t pointCount() const { return static_cast<int32_t>(points.size()); }
    // None for an index out of range.
    BezierPoint* Item(int32_t index) const;
    BezierPoint* lastPt() const;
    bool TryGetPointByIndex(int32_t index, BezierPoint*& point) const;
    // The first index holding the point (a destroyed entry equals none), or -1.
    int32_t GetPointIndex(const BezierPoint* point) const;
    const PointList& GetPoints() const { return points; }
    PointList GetAnchorPoints() const { return points; }

    bool close() const { return _close; }
    void SetClose(bool close);
    // The total length, measured again when dirty.
    float length();

    // Appends the point (no duplicate check; the point's curve is left alone).
    void AddPoint(BezierPoint* point);
    // Removes the first entry equal to the point (it is neither destroyed nor told).
    void RemovePoint(BezierPoint* point);
    // A new point "Point_NN" on a child object, at a local or world position.
    BezierPoint* AddPointAt(const engine::Vector3& position, bool local);
    // Destroys every point's object at the end of the frame and empties the list; the cached
    // length and the dirty flag stay as they are.
    void ClearPoint();
    void ModifyPoint(int32_t index, const engine::Vector3& position, const engine::Vector3& handle1,
                     const engine::Vector3& handle2, bool local);

    // The world point at fraction t of the path's length, and the interpolated direction of the
    // segment's two points. t <= 0 gives the first point, t >= 1 the last (also when closed). A
    // curve without points gives zero for both; one of zero length gives its first point.
    engine::Vector3 GetPointAt(float t, engine::Vector3& direction);

    // The segment (p1, p2) at t: its point in world space, and its direction.
    static engine::Vector3 GetPoint(const BezierPoint* p1, const BezierPoint* p2, float t,
                                    engine::Vector3& direction);
    // The polyline length of the segment through resolution + 1 samples; 0 for a resolution below 1.
    static float ApproximateLength(const BezierPoint* p1, const BezierPoint* p2, int32_t resolution);
    static engine::Vector3 GetCubicCurvePoint(const engine::Vector3& p1, const engine::Vector3& p2,
                                              const engine::Vector3& p3, const engine::Vector3& p4, float t);
    static engine::Vector3 GetQuadraticCurvePoint(const engine::Vector3& p1, const engine::Vector3& p2,
                                                  const engine::Vector3& p3, float t);
    static engine::Vector3 GetLinearPoint(const engine::Vector3& p1, const engine::Vector3& p2, float t);
    static engine::Vector3 GetCatmullRomCurvePoint(const engine::Vector3& p0, const engine::Vector3& p1,
                                                   const engine::Vector3& p2, const engine::Vector3& p3,
                                                   float t);
    // The Bezier point of any degree over the positions (t clamped); zero for none.
    static engine::Vector3 GetPoint(float t, const std::vector<engine::Vector3>& positions);

    // Debug lines of the segment, sample to sample.
    static void DrawCurve(const BezierPoint* p1, const BezierPoint* p2, int32_t resolution);
    // The curve's debug shapes: its segments, and at each point its view frustum and marker.
    void DrawDebugShapes();
    void DrawSplineFrustrum();

  private:
    // The segment lengths (open ones, then the closing one) for the current points and resolution.
    void EnsureSegmentLengths();
    size_t SegmentCount() const;

    bool dirty_ = true;
    bool _close = false;
    float _length = 0;
    PointList points;
    std::vector<float> segmentLengths_;
    int32_t measuredResolution_ = 0;
    bool segmentsValid_ = false;
};
