#include "ui/helpers/BezierPoint.h"

#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/Transform.h"
#include "shell/ClassOffer.h"
#include "ui/helpers/BezierCurve.h"

using engine::Vector3;

BezierCurve* BezierPoint::curve() const {
    return _curve.Get();
}

void BezierPoint::SetCurve(BezierCurve* curve) {
    if (BezierCurve* old = _curve.Get()) old->RemovePoint(this);
    _curve.Reset(curve);
    if (curve) curve->AddPoint(this);
}

Vector3 BezierPoint::position() const {
    return GetTransform().Position();
}
void BezierPoint::SetPosition(const Vector3& p) {
    GetTransform().SetPosition(p);
}
Vector3 BezierPoint::localPosition() const {
    return GetTransform().LocalPosition();
}
void BezierPoint::SetLocalPosition(const Vector3& p) {
    GetTransform().SetLocalPosition(p);
}

Vector3 BezierPoint::globalHandle1() const {
    return GetTransform().TransformPoint(_handle1);
}
Vector3 BezierPoint::globalHandle2() const {
    return GetTransform().TransformPoint(_handle2);
}
void BezierPoint::SetGlobalHandle1(const Vector3& world) {
    SetHandle1(GetTransform().InverseTransformPoint(world));
}
void BezierPoint::SetGlobalHandle2(const Vector3& world) {
    SetHandle2(GetTransform().InverseTransformPoint(world));
}

void BezierPoint::SetHandle(Vector3& handle, Vector3& other, const Vector3& value) {
    if (value == handle) return;
    handle = value;
    if (handleStyle == HandleStyle::Connected)
        other = -value;
    else if (handleStyle == HandleStyle::None)
        handleStyle = HandleStyle::Broken;
    MarkCurveDirty();
}

void BezierPoint::SetDirection(const Vector3& d) {
    if (d == _direction) return;
    _direction = d;
    MarkCurveDirty();
}

void BezierPoint::MarkCurveDirty() const {
    if (BezierCurve* c = _curve.Get()) c->SetDirty();
}

void BezierPoint::OnUpdate() {
    BezierCurve* c = _curve.Get();
    if (!c || c->dirty()) return;
    const Vector3 p = position();
    if (p == lastPosition) return;
    c->SetDirty();
    lastPosition = p;
}

void BezierPoint::RegisterComponent(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // The kept fields as they stand: setting a handle through its setter would tie the other one.
    registry.Register<BezierPoint>("BezierPoint")
        .Ref("_curve", &BezierPoint::_curve)
        .Field(Member("handleStyle", &BezierPoint::handleStyle))
        .Field(Member("_direction", &BezierPoint::_direction))
        .Field(Member("_handle1", &BezierPoint::_handle1))
        .Field(Member("_handle2", &BezierPoint::_handle2));
}

namespace bezier_point {
const shell::ClassOffer kBezierPointOffer{"ui", nullptr, BezierPoint::RegisterComponent};
}  // namespace bezier_point
