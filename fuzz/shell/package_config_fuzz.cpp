// fuzz-libs: shell
// fuzz-options: -max_len=16384
// The package's own settings from outside bytes: "PkgCustomCfg.json", then (after 0x1E bytes)
// "extra.json" and "tips.json", a file the first may name for its age tips. The manager reads
// them as the start-up does, and its settings are then asked for, pictures included (with the
// image service's default).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/app/Application.h"
#include "engine/io/Files.h"
#include "shell/package/PackageCustomCfgMgr.h"

using PackageCustomSystem::PackageCustomCfgMgr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string& scratch = fuzz::Scratch::Fresh();
    const auto parts = fuzz::Parts(fuzz::Text(data, size), 3);
    const char* names[] = {"PkgCustomCfg.json", "extra.json", "tips.json"};
    for (size_t i = 0; i < std::size(names); ++i)
        if (!parts[i].empty() && !engine::files::WriteAtomic(scratch + "/" + names[i], parts[i])) return 0;
    engine::Application::Get().streamingAssetsPath = scratch;
    PackageCustomCfgMgr::ResetInstance();
    PackageCustomCfgMgr& manager = PackageCustomCfgMgr::GetInst();
    (void)manager.CheckIsReadLoadServerJson();
    (void)manager.SplashCopyRight();
    for (auto set : {&PackageCustomCfgMgr::SetReviewSetupLoadingImage, &PackageCustomCfgMgr::SetResLogoImage,
                     &PackageCustomCfgMgr::SetLoginLogoImage, &PackageCustomCfgMgr::SetLoginBGImage,
                     &PackageCustomCfgMgr::SetAgeTipsIconImage, &PackageCustomCfgMgr::SetSplashBGImage}) {
        try {
            (void)(manager.*set)(nullptr);
        } catch (const std::exception&) {
            // A picture that cannot be read is the caller's script error.
        }
    }
    PackageCustomCfgMgr::ResetInstance();
    return 0;
}
