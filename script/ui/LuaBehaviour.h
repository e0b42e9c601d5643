#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/world/SceneObject.h"
#include "shell/ScriptValue.h"
#include "shell/framework/Base.h"

class DelayLuaFun;

namespace ClientFramework {

// Ties one scene or UI object to the script module named after it: calls its "Awake" (with the
// object) at creation, "Start" before the first update and "OnDestroy" at teardown, and holds the
// object's control bindings (clicks, long presses, value changes), each keyed by the control's
// object and replaced, removed or released with the component.
class LuaBehaviour : public View {
  public:
    using ScriptFunctionPtr = std::shared_ptr<shell::ScriptFunction>;
    using NativeClick = std::function<void(engine::SceneObject*)>;

    // The module that serves the object, computed anew at every call from the object's name: in
    // review mode, while the bundle module lives, every "_" + review-UI suffix is removed.
    std::string ScriptName() const;
    // The name rule itself.
    static std::string ScriptModuleName(std::string objectName, bool review, const std::string& reviewSuffix);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    // Calls the module's "OnClick"; nothing in the client calls it.
    void OnClick();

    // Control bindings. A present function is one that is set and not released.
    struct Binding;
    // The script forms of a click binding, after the object and the function.
    struct ClickForm {
        bool throttle = true;
        bool hasSelf = false;
        shell::ScriptValue self;
        bool hasData = false;
        shell::ScriptValue data;
    };
    void AddClick(engine::SceneObject* go, ScriptFunctionPtr luafunc, ClickForm form);
    void AddClick(engine::SceneObject* go, NativeClick _kFunc);
    // The script forms of a long-press binding: the functions given (absent ones none), which
    // handlers the form attaches, and whether it repeats (with an interval).
    struct LongClickForm {
        float delay = 0.0f;
        bool repeat = false;
        float interval = 0.0f;
        int functions = 1;  // 1: long press only; 3: long, short, release; 4: long, short, down, release
        ScriptFunctionPtr longFn, clickFn, downFn, upFn;
        bool hasData = false;
        shell::ScriptValue data;
        bool throttle = true;
    };
    void AddLongClick(engine::SceneObject* go, LongClickForm form);
    void AddValueChange(engine::SceneObject* go, ScriptFunctionPtr luafunc);
    void RemoveClick(engine::SceneObject* go);
    // engine::Error for an absent object.
    void RemoveValueChange(engine::SceneObject* go);
    // Releases every function and wrapper and detaches the listeners these bindings added, so a
    // control that outlives it calls nothing of this component.
    void ClearClick();

    std::function<void(engine::SceneObject*)> AfterTrigger;
    // What a script assigned to AfterTrigger, read back by scripts.
    shell::ScriptValue afterTriggerValue;

    // What the maps hold (tests and the script surface).
    size_t ClickFunCount() const { return ClickFuns.size(); }
    size_t ValueChangeFunCount() const { return ValueChangeFuns.size(); }
    std::shared_ptr<DelayLuaFun> ClickFunOf(const engine::SceneObject* go) const;
    ScriptFunctionPtr ValueChangeFunOf(const engine::SceneObject* go) const;

    static bool Present(const ScriptFunctionPtr& f) { return f && f->IsAlive(); }

  private:
    using Key = int32_t;  // the control object's instance id, never reused in a run
    // A listener this component attached to a control's event, for detaching it again.
    struct Attached {
        std::function<void()> detach;
    };

    // The arguments a handler passes: (object), (object, data) or with _self first.
    static shell::ScriptValues Arguments(engine::SceneObject* go, const ClickForm& form);
    // Attaches a handler to an event of a control's component and records how to detach it.
    template <class C, class E, class F>
    void Listen(std::map<Key, std::vector<Attached>>& listeners, engine::SceneObject* go, C& holder,
                E C::*event, F handler);
    std::shared_ptr<DelayLuaFun> CreateClickFun(engine::SceneObject* go, ScriptFunctionPtr fn, bool throttle);
    void PlayClickSound(engine::SceneObject* go);
    void RaiseAfterTrigger(engine::SceneObject* go);
    static void ReleaseFunction(std::map<Key, ScriptFunctionPtr>& map, Key key);
    // Forgets (without detaching) the listeners recorded under key in the list.
    static void Forget(std::map<Key, std::vector<Attached>>& listeners, Key key);
    static void DetachAll(std::map<Key, std::vector<Attached>>& listeners);

    std::map<Key, std::shared_ptr<DelayLuaFun>> ClickFuns;
    std::map<Key, ScriptFunctionPtr> LongClickFuns;
    std::map<Key, ScriptFunctionPtr> UpFuns;
    std::map<Key, ScriptFunctionPtr> DownFuns;
    std::map<Key, ScriptFunctionPtr> ValueChangeFuns;
    // The listeners of the click-type and the value-change bindings.
    std::map<Key, std::vector<Attached>> clickListeners_;
    std::map<Key, std::vector<Attached>> valueListeners_;
};

}  // namespace ClientFramework
