#pragma once
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

class BezierCurve;

// How the two handles of a control point are tied: setting one of a connected pair sets the
// other to its negation; broken handles are independent; a point with no handle set yet becomes
// broken at its first handle write.
enum class HandleStyle : int32_t { Connected = 0, Broken = 1, None = 2 };

namespace engine {
class ComponentRegistry;
}

// One control point of a curve, on its own scene object (normally a child of the curve's). Its
// position is its transform's; its handles are offsets in its own local space (handle1 shapes the
// segment that arrives here, handle2 the one that leaves); its direction (Euler angles in degrees)
// is interpolated along the path. Each frame it marks its curve dirty when it has been moved.
class BezierPoint : public engine::Component {
  public:
    // Its component type with the kept fields, for templates and scenes (the library's component
    // registration calls it).
    static void RegisterComponent(engine::ComponentRegistry& registry);
    HandleStyle handleStyle = HandleStyle::Connected;

    BezierCurve* curve() const;
    // Moves the point to the end of the curve's point list (out of its former curve's list).
    void SetCurve(BezierCurve* curve);

    engine::Vector3 position() const;
    void SetPosition(const engine::Vector3& p);
    engine::Vector3 localPosition() const;
    void SetLocalPosition(const engine::Vector3& p);

    const engine::Vector3& handle1() const { return _handle1; }
    const engine::Vector3& handle2() const { return _handle2; }
    void SetHandle1(const engine::Vector3& h) { SetHandle(_handle1, _handle2, h); }
    void SetHandle2(const engine::Vector3& h) { SetHandle(_handle2, _handle1, h); }
    // The handles as world positions through the point's transform.
    engine::Vector3 globalHandle1() const;
    engine::Vector3 globalHandle2() const;
    void SetGlobalHandle1(const engine::Vector3& world);
    void SetGlobalHandle2(const engine::Vector3& world);

    const engine::Vector3& direction() const { return _direction; }
    void SetDirection(const engine::Vector3& d);

    void OnUpdate() override;

  private:
    void SetHandle(engine::Vector3& handle, engine::Vector3& other, const engine::Vector3& value);
    void MarkCurveDirty() const;

    engine::Handle<BezierCurve> _curve;
    engine::Vector3 _direction;
    engine::Vector3 _handle1;
    engine::Vector3 _handle2;
    engine::Vector3 lastPosition;
};
