/*
 * Exposes CameraModule to Lua as a class on top of GameModule. Methods are bound as functions,
 * while public fields and getter and setter pairs both appear as variables, so a script cannot
 * tell a stored value from a computed one. The strings are the names scripts use, and renaming a
 * C++ member does not change them.
 */
#include "camera/CameraWraps.h"
#include "camera/module/CameraModule.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/render/Camera.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

namespace camera_module_wrap {

void CameraModuleWrap(Registrar& r) {
    r.BeginClass<CameraModule, GameModule>("CameraModule");
    r.Function("New", Function<&Make<CameraModule>>);
    // A script calling this takes the camera's present pose as the wanted one and drops all three
    // offsets.
    r.Function("OnStart", Function<&CameraModule::OnStart>);
    r.Function("GetCamera", Function<&CameraModule::GetCamera>);
    r.Function("ActiveCamera", Function<&CameraModule::ActiveCamera>);
    r.Function("PostProcessSwitch", Function<&CameraModule::PostProcessSwitch>);
    r.Function("OnLateUpdate", Function<&CameraModule::OnLateUpdate>);
    r.Function("GetFinalRot", Function<&CameraModule::GetFinalRot>);
    r.Function("SaveFov", Function<&CameraModule::SaveFov>);
    // Only returns the number that SaveFov recorded; to bring it back, a script assigns it to Fov.
    r.Function("LoadFov", Function<&CameraModule::LoadFov>);
    r.Function("CreateBlackCamera", Function<&CameraModule::CreateBlackCamera>);
    r.Function("ShowBlackCamera", Function<&CameraModule::ShowBlackCamera>);
    r.Variable("Enable", Getter<&CameraModule::Enable>, Setter<&CameraModule::Enable>);
    r.Variable("IsPostProcessOn", Getter<&CameraModule::IsPostProcessOn>,
               Setter<&CameraModule::IsPostProcessOn>);
    // The variables for position, rotation and scale run module methods that call GetCamera, so
    // even reading one can rebind the camera.
    r.Variable("ParentPos", Getter<&CameraModule::ParentPos>, Setter<&CameraModule::SetParentPos>);
    r.Variable("ParentScale", Getter<&CameraModule::ParentScale>, Setter<&CameraModule::SetParentScale>);
    r.Variable("ParentRot", Getter<&CameraModule::ParentRot>, Setter<&CameraModule::SetParentRot>);
    r.Variable("Pos", Getter<&CameraModule::Pos>, Setter<&CameraModule::SetPos>);
    // The offsets, like Fov, are plain stored values: writing one reaches the camera at the next
    // late update that writes the pose.
    r.Variable("ParentPosOffset", Getter<&CameraModule::ParentPosOffset>,
               Setter<&CameraModule::SetParentPosOffset>);
    r.Variable("Rot", Getter<&CameraModule::Rot>, Setter<&CameraModule::SetRot>);
    r.Variable("RotOffset", Getter<&CameraModule::RotOffset>, Setter<&CameraModule::SetRotOffset>);
    r.Variable("Fov", Getter<&CameraModule::Fov>, Setter<&CameraModule::SetFov>);
    r.Variable("FovOffset", Getter<&CameraModule::FovOffset>, Setter<&CameraModule::SetFovOffset>);
    r.EndClass();
}

const shell::ClassOffer kCameraModuleOffer{"camera", "CameraModule", CameraModuleWrap, nullptr};

}  // namespace camera_module_wrap
