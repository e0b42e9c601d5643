#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/ScenesWraps.h"
#include "scenes/map/GenericMapSceneCtrl.h"
#include "scenes/map/MapCameraCtrl.h"
#include "scenes/town/HeadLookCameraConfig.h"

using namespace engine::lua;

namespace map_camera_ctrl_wrap {
using M = MapCameraCtrl;
constexpr auto kNew = +[]() { return std::make_shared<M>(); };
constexpr auto kFollow = +[](M& m, engine::Transform* target) { m.CameraFollowTarget(target, false); };
constexpr auto kFollowNow =
    +[](M& m, engine::Transform* target, bool now) { m.CameraFollowTarget(target, now); };
constexpr auto kHeadLook = +[](M* m) { return m->HeadLook(); };
constexpr auto kGetLook = +[](M* m) { return m->PlayerLookPoint(); };
constexpr auto kSetLook = +[](M* m, engine::Vector3 p) { m->SetPlayerLookPoint(p); };
}  // namespace map_camera_ctrl_wrap

void MapCameraCtrlWrap(Registrar& r) {
    using namespace map_camera_ctrl_wrap;
    r.BeginClass<M>("MapCameraCtrl");
    r.Function("New", Function<kNew>);
    r.Function("Begin", Function<&M::Begin>);
    r.Function("End", Function<&M::End>);
    r.Function("CameraFollowTarget", Overloads<kFollow, kFollowNow>);
    r.Function("ChangeCameraDistance", Function<&M::ChangeCameraDistance>);
    r.Function("MoveCameraOffset", Function<&M::MoveCameraOffset>);
    r.Function("InitSceneBound", Function<&M::InitSceneBound>);
    r.Variable("OnTapAction", Getter<&M::OnTapAction>, Setter<&M::OnTapAction>);
    r.Variable("OnPanAction", Getter<&M::OnPanAction>, Setter<&M::OnPanAction>);
    r.Variable("PlayerLookPoint", Getter<kGetLook>, Setter<kSetLook>);
    r.Variable("HeadLook", Getter<kHeadLook>, nullptr);
    r.EndClass();
}

void GenericMapSceneCtrlWrap(Registrar& r) {
    using namespace map_camera_ctrl_wrap;
    using G = GenericMapSceneCtrl;
    r.BeginClass<G, engine::Component>("GenericMapSceneCtrl");
    r.Function("SetRayActions", Function<&G::SetRayActions>);
    r.Variable("CameraCtrl", Getter<&G::CameraCtrl>, Setter<&G::CameraCtrl>);
    r.Variable("ModelRoot", Getter<&G::ModelRoot>, Setter<&G::ModelRoot>);
    r.EndClass();
}
