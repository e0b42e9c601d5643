/*
 * Passes the component's life on to the map camera controller it holds, along with the bound and
 * the script actions.
 */
#include "scenes/map/GenericMapSceneCtrl.h"

#include <vector>

#include "engine/base/Error.h"
#include "engine/world/Transform.h"

MapCameraCtrl& GenericMapSceneCtrl::Ctrl() const {
    if (!CameraCtrl) throw engine::Error("GenericMapSceneCtrl: CameraCtrl is nil");
    return *CameraCtrl;
}

// A missing marker or controller only leaves the bound unset here, while enabling without a
// controller throws through Ctrl.
void GenericMapSceneCtrl::OnStart() {
    engine::Transform* lb = _PointLB.Get();
    engine::Transform* rt = _PointRT.Get();
    if (!lb || !rt || !CameraCtrl) return;
    const engine::Vector3 a = lb->Position();
    const engine::Vector3 b = rt->Position();
    // The markers may be any two opposite corners, as the controller sorts out the smaller and
    // larger values.
    CameraCtrl->InitSceneBound(std::vector<float>{a.x, a.z, b.x, b.z});
}

void GenericMapSceneCtrl::OnEnable() {
    Ctrl().Begin();
}

void GenericMapSceneCtrl::OnDisable() {
    Ctrl().End();
}

void GenericMapSceneCtrl::SetRayActions(MapCameraCtrl::TapAction tap, MapCameraCtrl::PanAction pan) {
    MapCameraCtrl& ctrl = Ctrl();
    ctrl.OnTapAction = std::move(tap);
    ctrl.OnPanAction = std::move(pan);
}
