/*
 * Searches afresh at each call; a module without a camera also falls back to the main one.
 */
#include "scenes/map/MapSceneCamera.h"

#include "camera/module/CameraModule.h"
#include "engine/render/Camera.h"

engine::Camera* FindMapSceneCamera() {
    engine::Camera* camera = nullptr;
    if (auto module = CameraModule::Find()) camera = module->GetCamera();
    return camera ? camera : engine::Camera::Main();
}
