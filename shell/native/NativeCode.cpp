/*
 * Answers package queries from the application's own identity, and throws engine::Error on every
 * platform but Android, so callers elsewhere must expect that.
 */
#include "shell/native/NativeCode.h"

#include "engine/app/Application.h"
#include "engine/base/Error.h"

AndroidNativeCode::PackageInfo AndroidNativeCode::GetPackageInfo() {
    const auto& app = engine::Application::Get();
    if (app.platform != engine::RuntimePlatform::Android)
        throw engine::Error("AndroidNativeCode: there is no Android package on this platform");
    return {app.identifier, app.versionCode};
}

int32_t AndroidNativeCode::GetVersionCode() {
    return GetPackageInfo().versionCode;
}
