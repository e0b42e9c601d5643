/*
 * Gives Lua control over the release of pooled objects. Scripts store a release callback,
 * initialise the component and release it at once or after a delay, with small adapters supplying
 * the shorter forms. The offer at the end carries both the script wraps and the component
 * registration.
 */
#include "engine/lua/DelegateOffer.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/PoolCtrl.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;
using GameBase::PoolCtrl;

namespace pool_ctrl_wrap {
// Through the virtual steps, so a derived component's overrides run.
constexpr auto kInitialize = +[](PoolCtrl& c) { c.Initialize(false); };
// Release is overloaded, so its bare address would be ambiguous as a template argument; these two
// adapters each name one form.
constexpr auto kRelease = +[](PoolCtrl& c) { c.Release(); };
constexpr auto kReleaseAfter = +[](PoolCtrl& c, float delay) { c.Release(delay); };
}  // namespace pool_ctrl_wrap

static void PoolCtrlWrap(Registrar& r) {
    using namespace pool_ctrl_wrap;
    r.BeginClass<PoolCtrl, engine::Component>("PoolCtrl");
    r.Function("SetReleaseFunc", Function<&PoolCtrl::SetReleaseFunc>);
    r.Function("IsInitialized", Function<&PoolCtrl::IsInitialized>);
    // Without an argument the component does not follow the battle pause, although the member
    // itself starts out as true.
    r.Function("Initialize", Overloads<kInitialize, &PoolCtrl::Initialize>);
    r.Function("Release", Overloads<kRelease, kReleaseAfter>);
    r.Function("ReleaseFunc", DelegateCtor<bool(engine::SceneObject*)>);
    r.EndClass();
}

namespace {

// The delegate constructor is also reached through the module of the class's name.
void AddPoolCtrlWraps(ScriptTypeTable& types) {
    types.Add("GameBase.PoolCtrl", PoolCtrlWrap);
    OfferDelegateCtor<bool(engine::SceneObject*)>(types, "GameBase.PoolCtrl", "ReleaseFunc");
}

void RegisterPoolCtrlComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameBase::PoolCtrl>("PoolCtrl");
}

// Unlike the pool's offer, this one fills the registration slot, since PoolCtrl is a component.
const shell::ClassOffer kPoolCtrlOffer{"resources", AddPoolCtrlWraps, RegisterPoolCtrlComponents};

}  // namespace
