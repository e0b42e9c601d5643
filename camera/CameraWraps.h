#pragma once
namespace engine::lua {
class ScriptTypeTable;
class Registrar;
}  // namespace engine::lua

// The script registrations of the camera library's classes.
void AddCameraWraps(engine::lua::ScriptTypeTable& types);

void LerpMoveCameraWrap(engine::lua::Registrar& r);  // camera/control/LerpMoveCameraWrap.cpp
void BezierCameraWrap(engine::lua::Registrar& r);    // camera/control/BezierCameraWrap.cpp
void ModelDragCtrlWrap(engine::lua::Registrar& r);            // camera/control/ModelDragCtrlWrap.cpp
void CritterTapControllerWrap(engine::lua::Registrar& r);     // camera/control/CritterControllersWrap.cpp
void CritterRotateControllerWrap(engine::lua::Registrar& r);  // camera/control/CritterControllersWrap.cpp
void CameraModuleWrap(engine::lua::Registrar& r);             // camera/module/CameraModuleWrap.cpp
