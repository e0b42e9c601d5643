/*
 * Exposes the map camera controller and its scene component to Lua and describes how the component
 * is saved. The controller is a plain object inside the component, so its settings are stored as
 * one nested "CameraCtrl" object, while its object references become separate fields with dotted
 * names. Both routes reach the controller through the component's shared pointer and must cope
 * with it being null. The two offers at the end hand the wrappers and the component registration
 * to the shell.
 */
#include "engine/anim/Animator.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "scenes/map/GenericMapSceneCtrl.h"
#include "scenes/map/MapCameraCtrl.h"
#include "scenes/town/HeadLookCamera.h"
#include "scenes/town/HeadLookCameraConfig.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace map_camera_ctrl_wrap {
using M = MapCameraCtrl;
// Ownership is shared, so a controller made by a script can also be placed in a component's
// CameraCtrl. One used on its own gets no gestures until the script calls Begin.
constexpr auto kNew = +[]() { return std::make_shared<M>(); };
// A default argument is not part of a function pointer's type, so the call without "immediately"
// needs a function of its own.
constexpr auto kFollow = +[](M& m, engine::Transform* target) { m.CameraFollowTarget(target, false); };
}  // namespace map_camera_ctrl_wrap

static void MapCameraCtrlWrap(Registrar& r) {
    using namespace map_camera_ctrl_wrap;
    r.BeginClass<M>("MapCameraCtrl");
    r.Function("New", Function<kNew>);
    r.Function("Begin", Function<&M::Begin>);
    r.Function("End", Function<&M::End>);
    // Scripts may pass the target alone or the target and the flag.
    r.Function("CameraFollowTarget", Overloads<kFollow, &M::CameraFollowTarget>);
    r.Function("ChangeCameraDistance", Function<&M::ChangeCameraDistance>);
    r.Function("MoveCameraOffset", Function<&M::MoveCameraOffset>);
    r.Function("InitSceneBound", Function<&M::InitSceneBound>);
    r.Variable("OnTapAction", Getter<&M::OnTapAction>, Setter<&M::OnTapAction>);
    r.Variable("OnPanAction", Getter<&M::OnPanAction>, Setter<&M::OnPanAction>);
    r.Variable("PlayerLookPoint", Getter<&M::PlayerLookPoint>, Setter<&M::SetPlayerLookPoint>);
    // No setter: scripts change the configuration they get, not which one is used. Reading it
    // raises the error of HeadLook when the holder is missing.
    r.Variable("HeadLook", Getter<&M::HeadLook>, nullptr);
    r.EndClass();
}

static void GenericMapSceneCtrlWrap(Registrar& r) {
    using namespace map_camera_ctrl_wrap;
    using G = GenericMapSceneCtrl;
    r.BeginClass<G, engine::Component>("GenericMapSceneCtrl");
    r.Function("SetRayActions", Function<&G::SetRayActions>);
    // Scripts share the component's controller through this pointer and can put another in its
    // place.
    r.Variable("CameraCtrl", Getter<&G::CameraCtrl>, Setter<&G::CameraCtrl>);
    r.Variable("ModelRoot", Getter<&G::ModelRoot>, Setter<&G::ModelRoot>);
    r.EndClass();
}

namespace {

// The map camera's settings, saved with the map scene's component as one object.
engine::ComponentField MapCameraSettings() {
    engine::ComponentField f;
    f.name = "CameraCtrl";
    // The cast relies on this field being registered for GenericMapSceneCtrl alone. A key that is
    // absent leaves its member as it was, so data without "DragSpeed" keeps the default 0.008.
    f.read = [](engine::Component& c, const nlohmann::json& j) {
        MapCameraCtrl* m = static_cast<GenericMapSceneCtrl&>(c).CameraCtrl.get();
        if (!m || !j.is_object()) return;
        if (j.contains("EventLayer")) engine::fields::Read(j["EventLayer"], m->EventLayer);
        if (j.contains("DragSpeed")) engine::fields::Read(j["DragSpeed"], m->DragSpeed);
        if (j.contains("_playerLookPoint")) engine::fields::Read(j["_playerLookPoint"], m->_playerLookPoint);
        if (j.contains("NeedPanAction")) engine::fields::Read(j["NeedPanAction"], m->NeedPanAction);
        if (j.contains("BoundsOffset")) engine::fields::Read(j["BoundsOffset"], m->BoundsOffset);
    };
    f.write = [](const engine::Component& c) {
        const MapCameraCtrl* m = static_cast<const GenericMapSceneCtrl&>(c).CameraCtrl.get();
        // A missing controller is written as JSON null, which the reader above ignores because it
        // is not an object.
        if (!m) return nlohmann::json();
        // The keys must match those in the reader, or a saved setting would not come back.
        return nlohmann::json{{"EventLayer", m->EventLayer},
                              {"DragSpeed", m->DragSpeed},
                              {"_playerLookPoint", engine::fields::Write(m->_playerLookPoint)},
                              {"NeedPanAction", m->NeedPanAction},
                              {"BoundsOffset", engine::fields::Write(m->BoundsOffset)}};
    };
    return f;
}

// A reference of the map camera's settings ("CameraCtrl._camFollow").
template <class U>
engine::ComponentField MapCameraRef(const char* name, engine::Handle<U> MapCameraCtrl::*member) {
    engine::ComponentField f;
    f.name = std::string("CameraCtrl.") + name;
    // The member pointer is captured by value, so one template serves each handle of the
    // controller.
    f.readRef = [member](engine::Component& c, engine::Object* target) {
        MapCameraCtrl* m = static_cast<GenericMapSceneCtrl&>(c).CameraCtrl.get();
        U* typed = dynamic_cast<U*>(target);
        // A null target is accepted and clears the reference; an object of another type is refused
        // and the old reference stays.
        if (!m || (target && !typed)) return false;
        (m->*member).Reset(typed);
        return true;
    };
    f.writeRef = [member](const engine::Component& c) -> engine::Object* {
        const MapCameraCtrl* m = static_cast<const GenericMapSceneCtrl&>(c).CameraCtrl.get();
        return m ? (m->*member).Get() : nullptr;
    };
    return f;
}

// The markers and the model root belong to the component itself and use plain references; the last
// two belong to its controller and go through MapCameraRef.
void RegisterGenericMapSceneCtrlComponents(engine::ComponentRegistry& registry) {
    registry.Register<GenericMapSceneCtrl>("GenericMapSceneCtrl")
        .Ref("ModelRoot", &GenericMapSceneCtrl::ModelRoot)
        .Ref("_PointLB", &GenericMapSceneCtrl::_PointLB)
        .Ref("_PointRT", &GenericMapSceneCtrl::_PointRT)
        .Field(MapCameraSettings())
        .Field(MapCameraRef("_headLookObj", &MapCameraCtrl::_headLookObj))
        .Field(MapCameraRef("_camFollow", &MapCameraCtrl::_camFollow));
}

// The controller is no component, so it has a script wrapper but nothing to register.
const shell::ClassOffer kMapCameraCtrlOffer{"scenes", "MapCameraCtrl", MapCameraCtrlWrap, nullptr};
const shell::ClassOffer kGenericMapSceneCtrlOffer{"scenes", "GenericMapSceneCtrl", GenericMapSceneCtrlWrap,
                                                  RegisterGenericMapSceneCtrlComponents};

}  // namespace
