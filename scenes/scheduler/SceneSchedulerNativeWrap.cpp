/*
 * Exposes the scene scheduler to Lua and registers it as a component. Script calls reach the
 * scheduler's static functions directly, except Goto and ClearScene, which go through small
 * adapters. The Goto adapter wraps a live Lua function as a contributor object, which the switch
 * can then poll without knowing about Lua. The offer at the end hands both registration functions
 * over together.
 */
#include "engine/anim/Animator.h"
#include "engine/assets/AssetFields.h"
#include "engine/assets/Material.h"
#include "engine/base/Log.h"
#include "engine/lua/LuaRef.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptError.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "scenes/scheduler/SceneSchedulerNative.h"
#include "shell/ClassOffer.h"
#include "shell/ScriptValueWraps.h"

using namespace engine::lua;

namespace scene_scheduler_native_wrap {

// The contributor of a switch: called with one argument, an array holding the empty string, and
// its first result read as a flag. A failing call counts as done (logged), so that a script error
// cannot hold the switch for the rest of the run.
class ScriptContributor : public SceneContributor {
  public:
    explicit ScriptContributor(LuaFunction fn) : fn_(std::move(fn)) {}
    bool IsAlive() const override { return fn_.IsAlive(); }
    void Dispose() override { fn_.Dispose(); }
    bool IsReady() override {
        lua_State* L = fn_.State();
        // Without a Lua state there is nobody left to ask, so the work counts as done and the
        // switch can go on.
        if (!L) return true;
        const int top = lua_gettop(L);
        fn_.PushAlive(L);
        lua_createtable(L, 1, 0);
        lua_pushstring(L, "");
        lua_rawseti(L, -2, 1);
        bool ready = true;
        try {
            // One result is requested, so a function that returns nothing yields nil. That reads
            // as not ready, and the function will be asked again.
            LuaState::PCall(L, 1, 1);
            ready = lua_toboolean(L, -1) != 0;
        } catch (const ScriptError& e) {
            engine::Log::Error(std::string("[SceneLoad] the loading contributor failed: ") + e.what());
        }
        // Restores the stack height on both paths, whether the call left a result or threw. This
        // runs on every poll, so leftovers would pile up.
        lua_settop(L, top);
        return ready;
    }

  private:
    LuaFunction fn_;
};

using Callback = std::shared_ptr<shell::ScriptFunction>;

constexpr auto kGoto = +[](int32_t alias, Callback onLoaded, Callback onFinished, LuaFunction contributor,
                           float weight) {
    SceneSchedulerNative::Contributor held;
    // A dead function leaves the pointer null, so a switch without script work carries no
    // contributor at all.
    if (contributor.IsAlive()) held = std::make_shared<ScriptContributor>(std::move(contributor));
    SceneSchedulerNative::Goto(alias, std::move(onLoaded), std::move(onFinished), std::move(held), weight);
};
// ClearScene is overloaded, so its bare name cannot serve as a template argument. Each captureless
// lambda picks one overload, and the unary plus turns it into a plain function pointer.
constexpr auto kClearAll = +[]() { SceneSchedulerNative::ClearScene(); };
constexpr auto kClearAlias = +[](int32_t alias) { SceneSchedulerNative::ClearScene(alias); };

}  // namespace scene_scheduler_native_wrap

static void SceneSchedulerNativeWrap(Registrar& r) {
    using namespace scene_scheduler_native_wrap;
    r.BeginClass<SceneSchedulerNative, Manager>("SceneSchedulerNative");
    r.Function("IsBusy", Function<&SceneSchedulerNative::IsBusy>);
    r.Function("SetFadeDuration", Function<&SceneSchedulerNative::SetFadeDuration>);
    r.Function("SetNeedLoading", Function<&SceneSchedulerNative::SetNeedLoading>);
    r.Function("SetForceGC", Function<&SceneSchedulerNative::SetForceGC>);
    r.Function("GetLoadProgress", Function<&SceneSchedulerNative::GetLoadProgress>);
    r.Function("AddScene", Function<&SceneSchedulerNative::AddScene>);
    r.Function("SetMainScene", Function<&SceneSchedulerNative::SetMainScene>);
    r.Function("SetPreloadScene", Function<&SceneSchedulerNative::SetPreloadScene>);
    r.Function("NextGotoGC", Function<&SceneSchedulerNative::NextGotoGC>);
    r.Function("Goto", Function<kGoto>);
    r.Function("ClearScene", Overloads<kClearAll, kClearAlias>);
    r.Function("Find", Function<&SceneSchedulerNative::Find>);
    r.EndClass();
}

namespace {

void RegisterSceneSchedulerNativeComponents(engine::ComponentRegistry& registry) {
    registry.Register<SceneSchedulerNative>("SceneSchedulerNative").Base("Manager");
}

const shell::ClassOffer kSceneSchedulerNativeOffer{"scenes", "SceneSchedulerNative", SceneSchedulerNativeWrap,
                                                   RegisterSceneSchedulerNativeComponents};

}  // namespace
