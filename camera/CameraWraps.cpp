#include "camera/CameraWraps.h"

#include "engine/lua/ScriptTypes.h"

void AddCameraWraps(engine::lua::ScriptTypeTable& types) {
    types.Add("CameraModule", CameraModuleWrap);
    types.Add("LerpMoveCamera", LerpMoveCameraWrap);
    types.Add("BezierCamera", BezierCameraWrap);
    types.Add("ModelDragCtrl", ModelDragCtrlWrap);
    types.Add("CritterTapController", CritterTapControllerWrap);
    types.Add("CritterRotateController", CritterRotateControllerWrap);
}
