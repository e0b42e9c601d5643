/*
 * Translates the running platform into its bundle folder name, asking the application on each
 * call.
 */
#include "shell/BundlePlatformPaths.h"

#include "engine/app/Application.h"

std::optional<std::string> BundlePlatformPaths::PlatformFolderName() {
    switch (engine::Application::Get().platform) {
        case engine::RuntimePlatform::OSXPlayer:
            return "OSX";
        case engine::RuntimePlatform::WindowsPlayer:
            return "Windows";
        case engine::RuntimePlatform::IPhonePlayer:
            return "iOS";
        case engine::RuntimePlatform::Android:
            return "Android";
        case engine::RuntimePlatform::WebGLPlayer:
            return "WebGL";
        // A newly supported player needs a case above; otherwise it lands here and gets no folder
        // name.
        default:
            return std::nullopt;
    }
}
