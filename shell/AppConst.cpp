/*
 * Builds the framework folder path on each call, so it follows the current data path.
 */
#include "shell/AppConst.h"

#include "engine/app/Application.h"

namespace ClientFramework {

std::string AppConst::FrameworkRoot() {
    return engine::Application::Get().dataPath + "/ClientFramework";
}

}  // namespace ClientFramework
