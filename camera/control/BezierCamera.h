#pragma once
#include <memory>

#include "engine/base/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

class BezierCurve;
class CameraModule;

// Moves the game camera along a designer's curve: a path position (a fraction of the curve's
// length) picks a point and, from the curve's direction there, a rotation. SetPos jumps there,
// MoveTo sweeps the path position over PercentTime seconds; each frame the camera chases the
// current sample at speeds that would close the gap in MoveTime seconds.
class BezierCamera : public engine::Component {
  public:
    // From the scene's stored settings: the path, and the path position taken at the start.
    engine::Handle<BezierCurve> _curve;
    float _beginPercent = 0;
    float PercentTime = 2.0f;
    float MoveTime = 0.5f;
    bool Debug = false;  // sample the curve every frame, also once arrived

    void SetPos(float percent);
    void MoveTo(float percent);

    void SetCurve(BezierCurve* curve);
    void SetBeginPercent(float percent) { _beginPercent = percent; }
    float CurPercent() const { return _curPercent; }
    float MoveSpeed() const { return _moveSpeed; }

    void OnStart() override { SetPos(_beginPercent); }
    void OnUpdate() override;

  private:
    CameraModule* cameraModule();
    void Sample(float percent);

    float _targetPercent = 0;
    float _curPercent = 0;
    float _percentSpeed = 0;
    std::shared_ptr<CameraModule> _cameraModule;
    engine::Vector3 _targetPos;
    float _moveSpeed = 1;
    engine::Quaternion _targetRot{0, 0, 0, 0};
    float _rotateSpeed = 1;
};
