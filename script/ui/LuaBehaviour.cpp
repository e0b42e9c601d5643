/*
 * Forwards an object's lifetime calls to the script module its name selects, and binds script or
 * native functions to the events of buttons, toggles, sliders and long-press triggers. A script
 * binding first removes the control's old one, then stores the function under the control's
 * instance id, and Listen attaches a handler and records how to detach it. When the event fires,
 * the handler calls the script and raises AfterTrigger. Handlers hold engine handles and test the
 * component again after a script call, since the script may have destroyed it.
 */
#include "script/ui/LuaBehaviour.h"

#include "config/json/Client.h"
#include "engine/base/Error.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "resources/bundles/AssetBundleModule.h"
#include "resources/update/ResourceUpdateModule.h"
#include "script/ui/SoundEffects.h"
#include "shell/ManagerNames.h"
#include "shell/Util.h"
#include "shell/files/SoundID.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/timers/DelayLuaFun.h"
#include "ui/helpers/LongPressEventTrigger.h"

namespace ClientFramework {

// One pass from left to right drops each occurrence of the cut text, and what a removal joins
// together is not scanned again. With the suffix Alt the cut is _Alt: Shop_Alt gives Shop, and
// A__AltAlt gives A_Alt.
std::string LuaBehaviour::ScriptModuleName(std::string objectName, bool review,
                                           const std::string& reviewSuffix) {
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

// The suffix is read from the client info only in review mode; outside it the object's name is
// used as it stands. Renaming the object therefore changes which module the next call reaches.
std::string LuaBehaviour::ScriptName() const {
    const bool review = AssetBundleModule::GetInst() != nullptr && ResourceUpdateModule::ReviewMode;
    std::string suffix;
    if (review) {
        if (auto info = Client::ResourceClientInfo(); info && info->ReviewUI) suffix = *info->ReviewUI;
    }
    return ScriptModuleName(Owner().GetName(), review, suffix);
}

void LuaBehaviour::OnCreate() {
    Util::CallMethod(ScriptName(), "Awake", {engine::Handle<engine::Object>(&Owner())});
}

void LuaBehaviour::OnStart() {
    Util::CallMethod(ScriptName(), "Start");
}

void LuaBehaviour::OnClick() {
    Util::CallMethod(ScriptName(), "OnClick");
}

void LuaBehaviour::OnDestroy() {
    // The script's teardown still sees its bindings (a script error is logged by the call).
    Util::CallMethod(ScriptName(), "OnDestroy");
    ClearClick();
    AfterTrigger = nullptr;
    afterTriggerValue = {};
}

}  // namespace ClientFramework

namespace ClientFramework {

// Null both for a null object and for a control without a click wrapper.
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

// Takes a wrapper from the DelayLuaFun pool and fills it. The map entry is overwritten, not
// released, so callers run RemoveClick first to return the previous wrapper to the pool.
std::shared_ptr<DelayLuaFun> LuaBehaviour::CreateClickFun(engine::SceneObject* go, ScriptFunctionPtr fn,
                                                          bool throttle) {
    std::shared_ptr<DelayLuaFun> fun = DelayLuaFun::Get();
    fun->luaFunc = std::move(fn);
    fun->useCountDown = throttle;
    ClickFuns[go->GetInstanceID()] = fun;
    return fun;
}

// A SoundID on the control decides the sound, and the shared script sound is used only without
// one. When a SoundID is there but no sound player is registered, nothing is played.
void LuaBehaviour::PlayClickSound(engine::SceneObject* go) {
    if (auto* sound = go ? go->Get<SoundID>() : nullptr) {
        if (ISoundEffects* audio = RegisteredSoundEffects()) audio->PlaySE(sound->soundID);
        return;
    }
    Util::CallMethod("Audio", "PressButtonSound");
}

void LuaBehaviour::RaiseAfterTrigger(engine::SceneObject* go) {
    if (AfterTrigger) AfterTrigger(go);
}

// Disposes the function before dropping the map's reference, because handlers may still share the
// pointer and must find it no longer Present. A key without an entry is left alone.
void LuaBehaviour::ReleaseFunction(std::map<Key, ScriptFunctionPtr>& map, Key key) {
    auto it = map.find(key);
    if (it == map.end()) return;
    if (it->second) it->second->Dispose();
    map.erase(it);
}

void LuaBehaviour::Forget(std::map<Key, std::vector<Attached>>& listeners, Key key) {
    listeners.erase(key);
}

void LuaBehaviour::DetachAll(std::map<Key, std::vector<Attached>>& listeners) {
    // The records are moved out before any detach runs, so the member map is already empty while
    // they are worked through.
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

namespace ClientFramework {

shell::ScriptValues LuaBehaviour::Arguments(engine::SceneObject* go, const ClickForm& form) {
    shell::ScriptValues args;
    if (form.hasSelf) args.push_back(form.self);
    args.push_back(engine::Handle<engine::Object>(go));
    if (form.hasData) args.push_back(form.data);
    return args;
}

template <class C, class E, class F>
void LuaBehaviour::Listen(std::map<Key, std::vector<Attached>>& listeners, engine::SceneObject* go, C& holder,
                          E C::*event, F handler) {
    const engine::ListenerKey key = (holder.*event).Add(std::move(handler));
    // A handle, not a pointer: if the control's component has been destroyed by the time of
    // detaching, the cast yields null and nothing is removed.
    engine::Handle<engine::Component> h(&holder);
    listeners[go->GetInstanceID()].push_back({[h, event, key] {
        if (auto* c = dynamic_cast<C*>(h.Get())) (c->*event).Remove(key);
    }});
}

void LuaBehaviour::AddClick(engine::SceneObject* go, ScriptFunctionPtr luafunc, ClickForm form) {
    if (!go || !Present(luafunc)) return;
    // Replacing means removing first: this clears the control's old listeners, functions and
    // wrapper, so one press does not run two bindings.
    RemoveClick(go);
    std::shared_ptr<DelayLuaFun> fun = CreateClickFun(go, std::move(luafunc), form.throttle);
    engine::Handle<LuaBehaviour> self(this);
    engine::Handle<engine::SceneObject> control(go);
    shell::ScriptValues args = Arguments(go, form);
    if (auto* button = go->Get<engine::Button>()) {
        Listen(clickListeners_, go, *button, &engine::Button::onClick, [self, control, fun, args] {
            // CanCall is asked before the sound, so a press the wrapper refuses is silent and does
            // not raise AfterTrigger.
            if (!self || !fun->CanCall()) return;
            self->PlayClickSound(control.Get());
            fun->Call(args);
            if (self) self->RaiseAfterTrigger(control.Get());
        });
    } else if (auto* toggle = go->Get<engine::Toggle>()) {
        Listen(clickListeners_, go, *toggle, &engine::Toggle::onValueChanged,
               [self, control, fun, args](bool on) {
                   if (!self) return;
                   shell::ScriptValues withState = args;
                   // The toggle's new state goes after the other arguments: with self and data the
                   // script receives (self, object, data, on).
                   withState.emplace_back(on);
                   // Unlike the button, the toggle calls the script first and plays the sound only
                   // if the wrapper accepted the call.
                   if (!fun->TryCallOwn(withState) || !self) return;
                   self->PlayClickSound(control.Get());
                   self->RaiseAfterTrigger(control.Get());
               });
    }
}

// Serves buttons only; on other controls the call does nothing. The function is called without
// throttling, then the sound is played, then AfterTrigger is raised.
void LuaBehaviour::AddClick(engine::SceneObject* go, NativeClick _kFunc) {
    if (!go || !_kFunc) return;
    auto* button = go->Get<engine::Button>();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    engine::Handle<LuaBehaviour> self(this);
    engine::Handle<engine::SceneObject> control(go);
    button->onClick.Add([self, control, fn = std::move(_kFunc)] {
        fn(control.Get());
        if (ISoundEffects* audio = RegisteredSoundEffects(); audio && control) {
            auto* sound = control->Get<SoundID>();
            audio->PlaySE(sound ? sound->soundID : 201);
        }
        if (self) self->RaiseAfterTrigger(control.Get());
    });
}

void LuaBehaviour::AddLongClick(engine::SceneObject* go, LongClickForm form) {
    if (!go) return;
    // Functions may be absent one by one, but a form with none present returns here and leaves an
    // existing binding untouched.
    if (!Present(form.longFn) && !Present(form.clickFn) && !Present(form.downFn) && !Present(form.upFn))
        return;
    RemoveClick(go);
    const Key id = go->GetInstanceID();
    if (Present(form.longFn)) LongClickFuns[id] = form.longFn;
    if (Present(form.downFn)) DownFuns[id] = form.downFn;
    if (Present(form.upFn)) UpFuns[id] = form.upFn;
    auto* trigger = go->GetOrAdd<LongPressEventTrigger>();
    trigger->TimeDelay = form.delay;
    trigger->IsRepeat = form.repeat;
    if (form.repeat) trigger->TimeInterval = form.interval;

    engine::Handle<LuaBehaviour> self(this);
    engine::Handle<engine::SceneObject> control(go);
    ClickForm plain;
    plain.hasData = form.hasData;
    plain.data = form.data;
    shell::ScriptValues args = Arguments(go, plain);
    // The one-function forms call their function without asking whether it is still present.
    const bool test = form.functions > 1;
    // Builds the handler for one function. With several functions an absent one is skipped when
    // its event fires, but AfterTrigger is still raised.
    auto handler = [self, control, args, test](ScriptFunctionPtr fn) {
        return [self, control, args, test, fn] {
            if (!test || Present(fn)) fn->Call(args);
            if (self) self->RaiseAfterTrigger(control.Get());
        };
    };
    Listen(clickListeners_, go, *trigger, &LongPressEventTrigger::OnLongPress, handler(form.longFn));
    // Only the short press goes through a DelayLuaFun wrapper, and its event is attached only when
    // the function is present.
    if (Present(form.clickFn)) {
        std::shared_ptr<DelayLuaFun> clickFun = CreateClickFun(go, form.clickFn, form.throttle);
        Listen(clickListeners_, go, *trigger, &LongPressEventTrigger::OnPress,
               [self, control, args, clickFun] {
                   if (!clickFun->CanCall()) return;
                   clickFun->Call(args);
                   if (self) self->RaiseAfterTrigger(control.Get());
               });
    }
    // With functions 3 the release handler is attached but no down handler; 4 attaches both, and 1
    // neither.
    if (form.functions == 4)
        Listen(clickListeners_, go, *trigger, &LongPressEventTrigger::OnDown, handler(form.downFn));
    if (form.functions >= 3)
        Listen(clickListeners_, go, *trigger, &LongPressEventTrigger::OnUp, handler(form.upFn));
}

void LuaBehaviour::AddValueChange(engine::SceneObject* go, ScriptFunctionPtr luafunc) {
    if (!go || !Present(luafunc)) return;
    RemoveValueChange(go);
    ValueChangeFuns[go->GetInstanceID()] = luafunc;
    if (auto* slider = go->Get<engine::Slider>()) {
        engine::Handle<LuaBehaviour> self(this);
        engine::Handle<engine::SceneObject> control(go);
        Listen(valueListeners_, go, *slider, &engine::Slider::onValueChanged,
               [self, control, luafunc](float value) {
                   if (!self) return;
                   self->PlayClickSound(control.Get());
                   luafunc->Call({engine::Handle<engine::Object>(control.Get()), static_cast<double>(value)});
                   if (self) self->RaiseAfterTrigger(control.Get());
               });
    }
}

// Empties the slider's event of every listener, including those added elsewhere, then forgets the
// records and disposes the function.
void LuaBehaviour::RemoveValueChange(engine::SceneObject* go) {
    if (!go) throw engine::Error("RemoveValueChange: the control object is nil");
    const Key id = go->GetInstanceID();
    if (auto* slider = go->Get<engine::Slider>()) {
        slider->onValueChanged.RemoveAllListeners();
        Forget(valueListeners_, id);
    }
    ReleaseFunction(ValueChangeFuns, id);
}

void LuaBehaviour::RemoveClick(engine::SceneObject* go) {
    if (!go) return;
    const Key id = go->GetInstanceID();
    // Button comes before toggle, the same choice AddClick makes, so the event cleared is the one
    // that was bound.
    if (auto* button = go->Get<engine::Button>()) {
        button->onClick.RemoveAllListeners();
    } else if (auto* toggle = go->Get<engine::Toggle>()) {
        toggle->onValueChanged.RemoveAllListeners();
    }
    if (auto* trigger = go->Get<LongPressEventTrigger>()) {
        trigger->OnLongPress.RemoveAllListeners();
        trigger->OnDown.RemoveAllListeners();
        trigger->OnPress.RemoveAllListeners();
        trigger->OnUp.RemoveAllListeners();
    }
    Forget(clickListeners_, id);
    ReleaseFunction(LongClickFuns, id);
    ReleaseFunction(UpFuns, id);
    ReleaseFunction(DownFuns, id);
    if (auto it = ClickFuns.find(id); it != ClickFuns.end()) {
        DelayLuaFun::Release(it->second);
        ClickFuns.erase(it);
    }
}

}  // namespace ClientFramework
