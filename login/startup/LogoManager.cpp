/*
 * Applies the stored settings, then goes either through the logo panel or straight to activating
 * the update object. The class-wide s_FirstStart picks the path, and both paths end in
 * ActivateResourceUpdate. On the panel path the work carries on in a creation callback and then in
 * a routine, so OnStart does not wait for the update object to become active.
 */
#include "login/startup/LogoManager.h"

#include <string>

#include "config/localisation/LanguageMgr.h"
#include "config/tables/ConfigJson.h"
#include "config/tables/ConfigTableLoader.h"
#include "device/prefs/PlayerPrefsX.h"
#include "device/quality/DeviceTool.h"
#include "engine/base/Log.h"
#include "engine/base/StaticState.h"
#include "engine/prefs/Prefs.h"
#include "engine/world/SceneObject.h"
#include "script/ui/PanelManager.h"
#include "shell/package/PackageCustomCfgMgr.h"
#include "ui/root/UIManager.h"

void LogoManager::OnStart() {
    PackageCustomSystem::PackageCustomCfgMgr::GetInst();
    UIManager::GetInst();
    bool hasSetting = engine::Prefs::Get().HasKey(kGameSettingKey);
    engine::Log::Info(std::string("===> LogoManager start PlayerPrefsX GameSetting ") +
                      (hasSetting ? "True" : "False"));
    if (hasSetting) ApplyGameSetting();
    ShowLogoOrUpdate();
    // Cleared only after ShowLogoOrUpdate has read it; clearing it earlier would make the first
    // start skip the logo as well.
    s_FirstStart = false;
}

// A value the settings screens did not write as expected is logged and left unapplied, so the
// client starts with its current resolution and language.
void LogoManager::ApplyGameSetting() {
    auto stored = PlayerPrefsX::GetText(kGameSettingKey);
    std::optional<std::string> text;
    // The value is JSON inside JSON: the outer text is a JSON string, and its content is parsed
    // again below as an object such as {"GraphicLevel":3}.
    if (stored) text = ConfigTableLoader::Deserialize<std::string>(*stored);
    if (!text) {
        engine::Log::Error("===> LogoManager start GameSetting is not a JSON string");
        return;
    }
    engine::Log::Info("===> LogoManager start GameSetting: " + *text);
    auto map = ConfigTableLoader::Deserialize<ConfigJson>(*text);
    if (!map || !map->is_object()) {
        engine::Log::Error("===> LogoManager start GameSetting is not a JSON object");
        return;
    }
    // Stays 2 when the object has no GraphicLevel, which ends as ResolutionLevel(3).
    int32_t level = 2;
    if (auto it = map->find("GraphicLevel"); it != map->end()) {
        if (!it->is_number()) {
            engine::Log::Error("===> LogoManager start GraphicLevel is not a number");
            return;
        }
        // The fraction is cut off, so 2.9 counts as 2 and 0.5 as 0, which the range check then
        // rejects.
        level = static_cast<int32_t>(it->get<double>());
    }
    // Applied before the level's range check, so a level of 7 still leaves the language set, while
    // a level that is not a number has already returned.
    if (auto it = map->find("LanguageType"); it != map->end()) {
        // A language name of another type selects no configuration: the manager logs it.
        LanguageMgr::Instance().SetSavedLanguage(it->is_string() ? it->get<std::string>() : std::string());
    }
    engine::Log::Info("===> LogoManager start lv: " + std::to_string(level));
    if (level < 1 || level > 4) {
        engine::Log::Error("===> LogoManager start graphics level out of 1 to 4: " + std::to_string(level));
        return;
    }
    // The two scales run in opposite directions: stored 1 becomes 4, and stored 4 becomes 1.
    DeviceTool::ResolutionLevel(5 - level);
}

void LogoManager::ShowLogoOrUpdate() {
    if (s_FirstStart) {
        // The callback holds a handle instead of this, so a panel that arrives after the component
        // is gone is ignored.
        engine::Handle<LogoManager> self(this);
        ClientFramework::PanelManager::CreatePanel(
            kLogoPanelPath,
            [self](engine::SceneObject* panel) {
                if (auto* manager = self.Get()) manager->OnLogoPanelCreated(panel);
            },
            true);
        return;
    }
    ActivateResourceUpdate();
}

void LogoManager::OnLogoPanelCreated(engine::SceneObject* panel) {
    // Started without looking at the panel, so the update goes ahead even if the callback brings a
    // null one.
    StartRoutine(WaitThenStartUpdate());
    m_LogoPanel = engine::Handle<engine::SceneObject>(panel);
}

engine::Routine LogoManager::WaitThenStartUpdate() {
    auto wait = engine::WaitSeconds(0);
    co_await wait;
    ActivateResourceUpdate();
}

void LogoManager::ActivateResourceUpdate() {
    auto* target = m_ResourceUpdate.Get();
    // An object that is already active is left alone, and an unset handle makes this a no-op.
    if (target && !target->ActiveSelf()) target->SetActive(true);
}

void LogoManager::OnDestroy() {
    // With the handle empty, a late ActivateResourceUpdate finds no target; stopping the routines
    // ends a wait still in progress.
    m_ResourceUpdate = {};
    StopAllRoutines();
}

namespace {
// The class-wide state goes back with every other at a reset of the run (tests).
const bool kLogoManagerRegistered =
    engine::StaticState::Register("LogoManager", [] { LogoManager::ResetFirstStart(); });
}  // namespace
