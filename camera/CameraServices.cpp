/*
 * Gives GameModuleFactories, under CameraModule::kName, a factory that makes a new shared
 * CameraModule at each call.
 */
#include "camera/CameraServices.h"

#include <memory>

#include "camera/module/CameraModule.h"
#include "shell/game/GameModule.h"

void InstallCameraServices() {
    GameModuleFactories::Install(CameraModule::kName, [] { return std::make_shared<CameraModule>(); });
}
