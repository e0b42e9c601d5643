/*
 * Drives the camera module along a curve with two chained motions. MoveTo sets a goal for the path
 * position, OnUpdate moves _curPercent towards it and samples the curve, and the module's pose
 * then chases that sample. SetPos skips both motions and writes the sample straight to the module.
 * OnStart calls it, so a target rotation exists before the first update.
 */
#include "camera/control/BezierCamera.h"

#include <cmath>

#include "camera/module/CameraModule.h"
#include "engine/math/Mathf.h"
#include "engine/world/Clock.h"
#include "ui/helpers/BezierCurve.h"

using engine::Quaternion;
using engine::Vector3;

void BezierCamera::SetCurve(BezierCurve* curve) {
    _curve.Reset(curve);
}

CameraModule* BezierCamera::cameraModule() {
    if (!_cameraModule) _cameraModule = CameraModule::Find();
    return _cameraModule.get();
}

// Without a curve the target position is the origin. The direction filled in by GetPointAt is used
// as Euler angles.
void BezierCamera::Sample(float percent) {
    Vector3 direction;
    BezierCurve* curve = _curve.Get();
    _targetPos = curve ? curve->GetPointAt(percent, direction) : Vector3::zero;
    _targetRot = Quaternion::Euler(direction);
}

void BezierCamera::SetPos(float percent) {
    // The next MoveTo measures its distance from here.
    _curPercent = percent;
    Sample(percent);
    if (CameraModule* module = cameraModule()) {
        module->SetPos(_targetPos);
        module->SetRot(_targetRot);
    }
}

void BezierCamera::MoveTo(float percent) {
    _targetPercent = percent;
    // The speed is fixed at the call: from 0.2 to 0.8 in 2 seconds gives 0.3 per second. A new
    // PercentTime therefore counts from the next MoveTo on.
    _percentSpeed = std::fabs(_curPercent - percent) / PercentTime;
}

void BezierCamera::OnUpdate() {
    CameraModule* module = cameraModule();
    if (!module) return;
    const float t = engine::Clock::Delta();
    const bool arrived =
        std::fabs(static_cast<double>(_curPercent) - static_cast<double>(_targetPercent)) < 0.001;
    if (Debug || !arrived) {
        _curPercent = engine::Mathf::MoveTowards(_curPercent, _targetPercent, t * _percentSpeed);
        Sample(_curPercent);
        // Recomputed from the remaining gap while sampling goes on, so the chase slows as it
        // closes in: 3 units at a MoveTime of 0.5 give 6 units per second.
        _moveSpeed = Vector3::Distance(module->Pos(), _targetPos) / MoveTime;
        _rotateSpeed = Quaternion::Angle(module->Rot(), _targetRot) / MoveTime;
    }
    // Runs after arrival as well: the path position may be at its goal while the camera still
    // trails, and it then covers the rest at the last computed speeds.
    module->SetPos(Vector3::MoveTowards(module->Pos(), _targetPos, t * _moveSpeed));
    module->SetRot(Quaternion::RotateTowards(module->Rot(), _targetRot, t * _rotateSpeed));
}
