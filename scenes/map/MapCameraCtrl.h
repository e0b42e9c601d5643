#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class PanRecognizer;
class SceneObject;
class TapRecognizer;
class Transform;
}  // namespace engine
class HeadLookCamera;
class HeadLookCameraConfigObj;
struct HeadLookCameraConfig;

// The camera controller of the map scenes, a plain object held by the map scene's component
// (which starts and stops it) or made by scripts: a drag moves the head-look camera's look point
// across the map within a rectangular bound, a tap reports the object its ray hits; it also makes
// the head-look camera follow a target, zooms it and tweens the look offset on command.
class MapCameraCtrl {
  public:
    using TapAction = std::function<void(engine::SceneObject*)>;
    using PanAction = std::function<void(float, float)>;

    MapCameraCtrl();
    ~MapCameraCtrl();
    MapCameraCtrl(const MapCameraCtrl&) = delete;
    MapCameraCtrl& operator=(const MapCameraCtrl&) = delete;

    // Scene data.
    uint32_t EventLayer = 0;
    float DragSpeed = 0.008f;
    engine::Vector3 _playerLookPoint{0, 1, 0};
    bool NeedPanAction = true;
    engine::Vector3 BoundsOffset;
    engine::Handle<HeadLookCameraConfigObj> _headLookObj;
    engine::Handle<HeadLookCamera> _camFollow;

    TapAction OnTapAction;
    PanAction OnPanAction;
    engine::Handle<engine::Transform> Target;

    void Begin();
    void End();
    void CameraFollowTarget(engine::Transform* target, bool immediately = false);
    void ChangeCameraDistance(float offset);
    void MoveCameraOffset(const engine::Vector3& offset, float duration, bool clamp,
                          std::function<void()> onComplete);
    // Ground points as x, z pairs; engine::Error for an unpaired value, the bound kept.
    void InitSceneBound(const std::vector<float>& points);

    const engine::Vector3& PlayerLookPoint() const { return _playerLookPoint; }
    void SetPlayerLookPoint(const engine::Vector3& p) { _playerLookPoint = p; }
    // The map's camera configuration; engine::Error without its holder.
    std::shared_ptr<HeadLookCameraConfig> HeadLook() const;

    engine::Camera* SceneCamera();
    engine::Vector3 ClampInBound(const engine::Vector3& p) const;
    void CalcBoundCorners(const std::vector<float>& points, engine::Vector3& lower,
                          engine::Vector3& upper) const;
    // The recognisers' reports: the touch position in pixels, whether it began over a UI element,
    // for drags the movement since the previous step.
    void OnTapRecognized(engine::Vector2 location, bool overUi);
    void OnPanRecognized(engine::Vector2 delta, bool overUi);

    const engine::Vector3& MinCorner() const { return _minCorner; }
    const engine::Vector3& MaxCorner() const { return _maxCorner; }
    bool Running() const;

  private:
    HeadLookCamera& Follow() const;

    float _pathDistance = 0;
    std::shared_ptr<engine::TapRecognizer> _tapRecognizer;
    std::shared_ptr<engine::PanRecognizer> _panRecognizer;
    engine::Handle<engine::Camera> _sceneCam;
    engine::Quaternion _dragRot{0, 0, 0, 0};
    engine::Vector3 _minCorner;
    engine::Vector3 _maxCorner;
};
