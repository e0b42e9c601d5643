/*
 * Asks the game manager's camera module for a camera; a missing manager or module, a failed cast
 * or a null camera falls through to the main camera.
 */
#include "ui/widgets/SceneCamera.h"

#include "engine/render/Camera.h"
#include "shell/LuaHelper.h"
#include "shell/game/GameManager.h"

engine::Camera* CameraModuleOrMainCamera() {
    if (ClientFramework::GameManager* manager = ClientFramework::LuaHelper::GetGameManager())
        if (auto module = manager->FindGameModule("CameraModule"))
            if (auto* cameras = dynamic_cast<ICameraModuleCamera*>(module.get()))
                if (engine::Camera* camera = cameras->GetCamera()) return camera;
    return engine::Camera::Main();
}
