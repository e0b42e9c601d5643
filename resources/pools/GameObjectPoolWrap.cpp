/*
 * Makes the object pool usable from Lua. Scripts build a pool with New, which returns it under
 * shared ownership, and then spawn, return and visit copies through the bound methods. Callbacks
 * travel as delegates, whose constructor is bound inside the class and also offered through the
 * type table. The offer at the end passes the whole set to the shell.
 */
#include "engine/lua/DelegateOffer.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/SceneObject.h"
#include "resources/pools/GameObjectPool.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;
using GameBase::GameObjectPool;

namespace game_object_pool_wrap {
// The unary plus turns the lambda into a plain function pointer, which can serve as the template
// argument of Function below.
constexpr auto kNew =
    +[](std::string name, engine::Object* prefab, int32_t initialCount, GameBase::CreateFunc createFunc,
        bool recursiveActive, engine::SceneObject* parent, bool createFromAB) {
        // GameObjectPool derives from enable_shared_from_this, which works only for an object that
        // a shared_ptr owns, so the pool is created as one.
        return std::make_shared<GameObjectPool>(std::move(name), prefab, initialCount, std::move(createFunc),
                                                recursiveActive, parent, createFromAB);
    };
}  // namespace game_object_pool_wrap

// The containers reach scripts as arrays of the copies (a destroyed one is nil).
static void GameObjectPoolWrap(Registrar& r) {
    using namespace game_object_pool_wrap;
    r.BeginClass<GameObjectPool>("GameObjectPool");
    r.Function("GetUnspawnObjects", Function<&GameObjectPool::GetUnspawnObjects>);
    r.Function("GetAllObjects", Function<&GameObjectPool::GetAllObjects>);
    r.Function("Spawn", Function<&GameObjectPool::Spawn>);
    r.Function("UnSpawn", Function<&GameObjectPool::UnSpawn>);
    r.Function("PrePopulate", Function<&GameObjectPool::PrePopulate>);
    r.Function("UnSpawnAll", Function<&GameObjectPool::UnSpawnAll>);
    r.Function("ClearAll", Function<&GameObjectPool::ClearAll>);
    r.Function("GetActiveCount", Function<&GameObjectPool::GetActiveCount>);
    r.Function("GetAvailableCount", Function<&GameObjectPool::GetAvailableCount>);
    r.Function("GetAllCount", Function<&GameObjectPool::GetAllCount>);
    r.Function("ForEach", Function<&GameObjectPool::ForEach>);
    // These three fields are bound straight to the members: a write from a script changes nothing
    // else in the pool.
    r.Variable("RefCount", Getter<&GameObjectPool::RefCount>, Setter<&GameObjectPool::RefCount>);
    r.Variable("LastUseTime", Getter<&GameObjectPool::LastUseTime>, Setter<&GameObjectPool::LastUseTime>);
    r.Variable("IsCreateFromAB", Getter<&GameObjectPool::IsCreateFromAB>,
               Setter<&GameObjectPool::IsCreateFromAB>);
    r.Variable("Name", Getter<&GameObjectPool::Name>, nullptr);
    // Writes go through SetPrefab, so assigning a template leaves the copies already made
    // untouched.
    r.Variable("Prefab", Getter<&GameObjectPool::Prefab>, Setter<&GameObjectPool::SetPrefab>);
    // Builds the callback type that ForEach takes. CreateFunc has the same signature, so the
    // delegate also fits the create callback of New.
    r.Function("Excute", DelegateCtor<void(engine::SceneObject*)>);
    r.Function("New", Function<kNew>);
    r.EndClass();
}

namespace {

// The delegate constructor is also reached through the module of the class's name.
void AddGameObjectPoolWraps(ScriptTypeTable& types) {
    types.Add("GameBase.GameObjectPool", GameObjectPoolWrap);
    OfferDelegateCtor<void(engine::SceneObject*)>(types, "GameBase.GameObjectPool", "Excute");
}

// The null stands where a component registration would go: the pool is a plain class, not a
// component.
const shell::ClassOffer kGameObjectPoolOffer{"resources", AddGameObjectPoolWraps, nullptr};

}  // namespace
