#include "script/ui/LuaBehaviour.h"

#include "config/json/Client.h"
#include "engine/base/Error.h"
#include "script/ui/SoundEffects.h"
#include "shell/ManagerNames.h"
#include "shell/Util.h"
#include "shell/files/SoundID.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/ports/Port.h"
#include "shell/ports/ResourcePorts.h"
#include "shell/timers/DelayLuaFun.h"

namespace ClientFramework {

std::string LuaBehaviour::ScriptModuleName(std::string objectName, bool review, const std::string& reviewSuffix) {
    if (!review) return objectName;
    const std::string cut = "_" + reviewSuffix;
    std::string out;
    out.reserve(objectName.size());
    for (size_t at = 0; at < objectName.size();) {
        if (objectName.compare(at, cut.size(), cut) == 0) {
            at += cut.size();
        } else {
            out += objectName[at++];
        }
    }
    return out;
}

std::string LuaBehaviour::ScriptName() const {
    const bool review =
        shell::Port<shell::BundleModulePort>::Get().HasInstance() && shell::Port<shell::ResourceUpdatePort>::Get().ReviewMode();
    std::string suffix;
    if (review) {
        if (auto info = Client::ResourceClientInfo(); info && info->ReviewUI) suffix = *info->ReviewUI;
    }
    return ScriptModuleName(Owner().GetName(), review, suffix);
}

void LuaBehaviour::OnCreate() {
    Util::CallMethod(ScriptName(), "Awake", {engine::Handle<engine::Object>(&Owner())});
}

void LuaBehaviour::OnStart() { Util::CallMethod(ScriptName(), "Start"); }

void LuaBehaviour::OnClick() { Util::CallMethod(ScriptName(), "OnClick"); }

void LuaBehaviour::OnDestroy() {
    // The script's teardown still sees its bindings (a script error is logged by the call).
    Util::CallMethod(ScriptName(), "OnDestroy");
    ClearClick();
    AfterTrigger = nullptr;
    afterTriggerValue = {};
}

}  // namespace ClientFramework

namespace ClientFramework {

namespace {
ISoundEffects* AudioMgr() {
    return dynamic_cast<ISoundEffects*>(GameFacade::Instance().LookupManager(ManagerNames::AudioMgr));
}
}  // namespace

std::shared_ptr<DelayLuaFun> LuaBehaviour::ClickFunOf(const engine::SceneObject* go) const {
    if (!go) return nullptr;
    auto it = ClickFuns.find(go->GetInstanceID());
    return it == ClickFuns.end() ? nullptr : it->second;
}

LuaBehaviour::ScriptFunctionPtr LuaBehaviour::ValueChangeFunOf(const engine::SceneObject* go) const {
    if (!go) return nullptr;
    auto it = ValueChangeFuns.find(go->GetInstanceID());
    return it == ValueChangeFuns.end() ? nullptr : it->second;
}

std::shared_ptr<DelayLuaFun> LuaBehaviour::CreateClickFun(engine::SceneObject* go, ScriptFunctionPtr fn, bool throttle) {
    std::shared_ptr<DelayLuaFun> fun = DelayLuaFun::Get();
    fun->luaFunc = std::move(fn);
    fun->useCountDown = throttle;
    ClickFuns[go->GetInstanceID()] = fun;
    return fun;
}

void LuaBehaviour::PlayClickSound(engine::SceneObject* go) {
    if (auto* sound = go ? go->Get<SoundID>() : nullptr) {
        if (ISoundEffects* audio = AudioMgr()) audio->PlaySE(sound->soundID);
        return;
    }
    Util::CallMethod("Audio", "PressButtonSound");
}

void LuaBehaviour::RaiseAfterTrigger(engine::SceneObject* go) {
    if (AfterTrigger) AfterTrigger(go);
}

void LuaBehaviour::ReleaseFunction(std::map<Key, ScriptFunctionPtr>& map, Key key) {
    auto it = map.find(key);
    if (it == map.end()) return;
    if (it->second) it->second->Dispose();
    map.erase(it);
}

void LuaBehaviour::Forget(std::map<Key, std::vector<Attached>>& listeners, Key key) { listeners.erase(key); }

void LuaBehaviour::DetachAll(std::map<Key, std::vector<Attached>>& listeners) {
    auto all = std::move(listeners);
    listeners.clear();
    for (auto& [key, list] : all)
        for (auto& a : list)
            if (a.detach) a.detach();
}

void LuaBehaviour::ClearClick() {
    // Detached first: a control that outlives the bindings must not reach a released function or
    // a wrapper the pool has handed to another binding.
    DetachAll(clickListeners_);
    DetachAll(valueListeners_);
    for (auto& [key, fun] : ClickFuns)
        DelayLuaFun::Release(fun);
    ClickFuns.clear();
    for (auto* map : {&LongClickFuns, &UpFuns, &DownFuns, &ValueChangeFuns}) {
        for (auto& [key, fn] : *map)
            if (fn) fn->Dispose();
        map->clear();
    }
}

}  // namespace ClientFramework
