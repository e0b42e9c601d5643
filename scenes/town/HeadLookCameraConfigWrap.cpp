/*
 * Exposes camera configurations, and the component that carries one, to Lua, and describes how
 * both are stored in scene data. Scripts make a configuration with New or take the one a component
 * holds; it is shared, so a change by one holder reaches the others. The scene stores a
 * configuration only as a nested record inside its component. A new field therefore needs an entry
 * in the Lua variables for scripts and another in the record for scenes.
 */
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/lua/LuaCall.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "scenes/town/HeadLookCameraConfig.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;
using Config = HeadLookCameraConfig;

namespace head_look_camera_config_wrap {

// New(): the defaults; New(source): the script copy of a setting; any other count fails.
int NewConfig(lua_State* L) {
    // The argument count picks the form. The returned 1 tells Lua that one result, the new
    // configuration, is on the stack.
    return Guard(L, [&] {
        const int n = lua_gettop(L);
        if (n == 0) {
            Push(L, std::make_shared<Config>());
            return 1;
        }
        if (n == 1) {
            Config* source = Stack<Config*>::Check(L, 1);
            // CopyOf takes a reference, so a null source has to be refused before it is
            // dereferenced.
            if (!source) ThrowArgError(L, 1, "HeadLookCameraConfig");
            // The copy is a separate object: later changes to it do not touch the source.
            Push(L, std::make_shared<Config>(Config::CopyOf(*source)));
            return 1;
        }
        throw ScriptError(InvalidCtorMessage("HeadLookCameraConfig"));
    });
}

// A configuration object always holds a setting: nil leaves the one it has.
constexpr auto kSetConfig = +[](HeadLookCameraConfigObj* o, std::shared_ptr<Config> config) {
    // Only the pointer is replaced, so the old configuration lives on for whoever still holds it,
    // such as a camera that is following it.
    if (config) o->m_Config = std::move(config);
};

}  // namespace head_look_camera_config_wrap

static void HeadLookCameraConfigWrap(Registrar& r) {
    using namespace head_look_camera_config_wrap;
    // No base class is named because a configuration is a plain struct and not a component.
    r.BeginClass<Config>("HeadLookCameraConfig");
    r.Function("New", NewConfig);
    r.Variable("m_Name", Getter<&Config::m_Name>, Setter<&Config::m_Name>);
    r.Variable("m_HeadLookCameraType", Getter<&Config::m_HeadLookCameraType>,
               Setter<&Config::m_HeadLookCameraType>);
    r.Variable("m_Level", Getter<&Config::m_Level>, Setter<&Config::m_Level>);
    r.Variable("m_CameraFOV", Getter<&Config::m_CameraFOV>, Setter<&Config::m_CameraFOV>);
    r.Variable("m_Distance", Getter<&Config::m_Distance>, Setter<&Config::m_Distance>);
    r.Variable("m_YawAngle", Getter<&Config::m_YawAngle>, Setter<&Config::m_YawAngle>);
    r.Variable("m_PitchAngle", Getter<&Config::m_PitchAngle>, Setter<&Config::m_PitchAngle>);
    r.Variable("m_CameraSpeed", Getter<&Config::m_CameraSpeed>, Setter<&Config::m_CameraSpeed>);
    r.Variable("m_ChangeSpeed", Getter<&Config::m_ChangeSpeed>, Setter<&Config::m_ChangeSpeed>);
    r.Variable("m_DistancePectMin", Getter<&Config::m_DistancePectMin>, Setter<&Config::m_DistancePectMin>);
    r.Variable("m_CameraLookOffset", Getter<&Config::m_CameraLookOffset>,
               Setter<&Config::m_CameraLookOffset>);
    r.Variable("m_ConstrainX", Getter<&Config::m_ConstrainX>, Setter<&Config::m_ConstrainX>);
    r.Variable("m_ConstrainZ", Getter<&Config::m_ConstrainZ>, Setter<&Config::m_ConstrainZ>);
    r.Variable("m_ActionTimeDelay", Getter<&Config::m_ActionTimeDelay>, Setter<&Config::m_ActionTimeDelay>);
    r.Variable("m_AudioID", Getter<&Config::m_AudioID>, Setter<&Config::m_AudioID>);
    r.Variable("m_MaxDis", Getter<&Config::m_MaxDis>, Setter<&Config::m_MaxDis>);
    // At the default of two entries per point the list alternates position and handle, so a path
    // of 3 points needs 6 vectors.
    r.Variable("CurvePoints", Getter<&Config::CurvePoints>, Setter<&Config::CurvePoints>);
    // Sets the distance in fixed mode only; in path mode the camera uses its class-wide percent.
    r.Variable("m_DistancePect", Getter<&Config::m_DistancePect>, Setter<&Config::m_DistancePect>);
    // Writing the flag here changes only the value. The path is built or dropped by ResetCurve,
    // which runs through SetHasCurve on the component.
    r.Variable("m_HasCurve", Getter<&Config::m_HasCurve>, Setter<&Config::m_HasCurve>);
    // These last two names reach the same values as m_CameraSpeed and m_CameraLookOffset, but
    // through the accessor methods.
    r.Variable("CameraSpeed", Getter<&Config::CameraSpeed>, Setter<&Config::SetCameraSpeed>);
    r.Variable("CameraLookOffset", Getter<&Config::CameraLookOffset>, Setter<&Config::SetCameraLookOffset>);
    r.EndClass();
}

static void HeadLookCameraConfigObjWrap(Registrar& r) {
    using namespace head_look_camera_config_wrap;
    // Unlike the plain configuration, the component gets no New function here.
    r.BeginClass<HeadLookCameraConfigObj, engine::Component>("HeadLookCameraConfigObj");
    r.Variable("m_IsSetConfigToTarget", Getter<&HeadLookCameraConfigObj::m_IsSetConfigToTarget>,
               Setter<&HeadLookCameraConfigObj::m_IsSetConfigToTarget>);
    r.Variable("m_Config", Getter<&HeadLookCameraConfigObj::m_Config>, Setter<kSetConfig>);
    r.EndClass();
}

namespace {

// A camera configuration as the scene stores it, every field of the record.
engine::fields::Record<HeadLookCameraConfig> CameraConfigRecord() {
    using C = HeadLookCameraConfig;
    engine::fields::Record<C> r;
    // The key strings are separate from the C++ names, so a member can be renamed while its key
    // stays the same.
    r.Field("m_Name", &C::m_Name)
        .Field("m_HeadLookCameraType", &C::m_HeadLookCameraType)
        .Field("m_Level", &C::m_Level)
        .Field("m_CameraFOV", &C::m_CameraFOV)
        .Field("m_Distance", &C::m_Distance)
        .Field("m_YawAngle", &C::m_YawAngle)
        .Field("m_PitchAngle", &C::m_PitchAngle)
        .Field("m_CameraSpeed", &C::m_CameraSpeed)
        .Field("m_ChangeSpeed", &C::m_ChangeSpeed)
        .Field("m_DistancePectMin", &C::m_DistancePectMin)
        .Field("m_CameraLookOffset", &C::m_CameraLookOffset)
        .Field("m_ConstrainX", &C::m_ConstrainX)
        .Field("m_ConstrainZ", &C::m_ConstrainZ)
        .Field("m_ActionTimeDelay", &C::m_ActionTimeDelay)
        .Field("m_AudioID", &C::m_AudioID)
        .Field("m_MaxDis", &C::m_MaxDis)
        .Field("CurvePoints", &C::CurvePoints)
        .Field("m_DistancePect", &C::m_DistancePect)
        .Field("m_HasCurve", &C::m_HasCurve);
    return r;
}

void RegisterHeadLookCameraConfigObjComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    // m_Config points to a struct, so it needs the record above to describe its contents; the bool
    // gets by with its member pointer. CurveToConfigPetPtVNum is not registered and starts from
    // its class default of 2.
    registry.Register<HeadLookCameraConfigObj>("HeadLookCameraConfigObj")
        .Field("m_IsSetConfigToTarget", &HeadLookCameraConfigObj::m_IsSetConfigToTarget)
        .Field(Member("m_Config", &HeadLookCameraConfigObj::m_Config, CameraConfigRecord()));
}

// The null stands where the next offer passes its component registration: a bare configuration has
// none.
const shell::ClassOffer kHeadLookCameraConfigOffer{"scenes", "HeadLookCameraConfig", HeadLookCameraConfigWrap,
                                                   nullptr};
const shell::ClassOffer kHeadLookCameraConfigObjOffer{"scenes", "HeadLookCameraConfigObj",
                                                      HeadLookCameraConfigObjWrap,
                                                      RegisterHeadLookCameraConfigObjComponents};

}  // namespace
