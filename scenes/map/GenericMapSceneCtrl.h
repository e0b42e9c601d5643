#pragma once
#include <memory>

#include "engine/base/Object.h"
#include "engine/world/Component.h"
#include "scenes/map/MapCameraCtrl.h"

namespace engine {
class Transform;
}

// Ties a map scene's camera controller to the scene: the bound from two corner markers before the
// first frame, the controller started and stopped with the component, and the scripts' tap and
// drag actions. ModelRoot is where scripts put the scene's models.
class GenericMapSceneCtrl : public engine::Component {
  public:
    std::shared_ptr<MapCameraCtrl> CameraCtrl = std::make_shared<MapCameraCtrl>();
    engine::Handle<engine::Transform> ModelRoot;
    engine::Handle<engine::Transform> _PointLB;
    engine::Handle<engine::Transform> _PointRT;

    void SetRayActions(MapCameraCtrl::TapAction tap, MapCameraCtrl::PanAction pan);

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    MapCameraCtrl& Ctrl() const;
};
