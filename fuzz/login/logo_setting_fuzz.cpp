// fuzz-libs: login
// The settings the settings screens stored ("GameSetting": the JSON text of a JSON object with the
// graphics level and the language), read from outside bytes by the first scene's start-up, which
// applies them and then goes on to the logo panel (none here) and the resource update.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "login/startup/LogoManager.h"
#include "shell/package/PackageCustomCfgMgr.h"
#include "ui/root/UIManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    engine::Prefs::Get().DeleteAll();
    engine::Prefs::Get().SetString(LogoManager::kGameSettingKey, std::string(fuzz::Text(data, size)));
    {
        engine::Runtime runtime;
        engine::SceneObject* update = engine::SceneObject::Create("ResourceUpdate");
        update->SetActive(false);
        auto* logo = engine::SceneObject::Create("LogoManager")->Add<LogoManager>();
        logo->m_ResourceUpdate = update;
        for (int i = 0; i < 3; ++i)
            runtime.RunFrame(0.02f);
    }
    UIManager::ResetClassState();
    LogoManager::ResetFirstStart();
    PackageCustomSystem::PackageCustomCfgMgr::ResetInstance();
    return 0;
}
