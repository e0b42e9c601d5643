/*
 * Exposes the resource facade to Lua scripts. ResourceManagerWrap builds the script class: methods
 * whose C++ signature already suits a script are bound directly, while those with default
 * arguments or list parameters go through the small adapters above it. Table arguments are walked
 * by ForEachEntry, which hands key and value to the adapter and keeps the Lua stack balanced. Load
 * results travel the other way through Stack<LoadedResource>, which turns them into one script
 * value. The offer object at the end passes the binding function and the component registration to
 * the shell together.
 */
#include <stdexcept>

#include "engine/assets/Sprite.h"
#include "engine/lua/LuaDelegate.h"
#include "engine/lua/LuaRegistrar.h"
#include "engine/lua/LuaWrap.h"
#include "engine/lua/ScriptTypes.h"
#include "engine/world/ComponentRegistry.h"
#include "resources/facade/ResourceManager.h"
#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolCtrl.h"
#include "resources/pools/PooledActorCtrl.h"
#include "shell/ClassOffer.h"

using ClientFramework::LoadedResource;
using ClientFramework::ResourceManager;

namespace engine::lua {
// A load's result reaches a script as the pool, or as the object (nil when none).
template <>
struct Stack<LoadedResource> {
    // The pool is tested first, so object is looked at only when there is no pool; a failed load
    // takes the second branch with a null object.
    static void Push(lua_State* L, const LoadedResource& r) {
        if (r.pool)
            Stack<std::shared_ptr<GameBase::GameObjectPool>>::Push(L, r.pool);
        else
            PushObject(L, r.object);
    }
};
}  // namespace engine::lua

using namespace engine::lua;

namespace resource_manager_wrap {
using Callback = ResourceManager::ObjectCallback;

// A function pointer carries no default arguments, so each argument count that scripts may use
// needs a function of its own. The unary plus turns the lambda into such a plain pointer, which
// can serve as a template argument in the binding.
constexpr auto kLoadAsync1 = +[](std::string name) { return ResourceManager::LoadPrefabAsync(name); };
constexpr auto kLoadAsync2 =
    +[](std::string name, Callback cb) { return ResourceManager::LoadPrefabAsync(name, std::move(cb)); };
// Both pooled forms end in the overload that fills in PoolRootType::OTHER and no preload; a script
// chooses another root type through PreloadPrefabListAsync.
constexpr auto kPool1 = +[](std::string name) { return ResourceManager::LoadPrefabAsyncAndCreatePool(name); };
constexpr auto kPool2 = +[](std::string name, Callback cb) {
    return ResourceManager::LoadPrefabAsyncAndCreatePool(name, std::move(cb));
};
// The declared return type converts the controller to its base, so the binding handles it as a
// PoolCtrl. Without a scale argument the facade's default of 100 applies.
constexpr auto kActorSync8 = +[](int32_t formation, int32_t force, float x, float y, float z, float fx,
                                 float fz, std::string name) -> GameBase::PoolCtrl* {
    return ResourceManager::LoadPrefabSyncAndCreateActorCtrl(formation, force, x, y, z, fx, fz, name);
};
constexpr auto kActorSync9 = +[](int32_t formation, int32_t force, float x, float y, float z, float fx,
                                 float fz, std::string name, int32_t scale) -> GameBase::PoolCtrl* {
    return ResourceManager::LoadPrefabSyncAndCreateActorCtrl(formation, force, x, y, z, fx, fz, name, scale);
};
// Without an extension argument the facade's default ".json" applies.
constexpr auto kLoadFile1 = +[](std::string path) { return ResourceManager::LoadFile(path); };
constexpr auto kLoadFile2 =
    +[](std::string path, std::string extension) { return ResourceManager::LoadFile(path, extension); };
constexpr auto kPrefabFromResource =
    +[](std::string path) { return ResourceManager::LoadPrefabFromResource(path); };

// The entries of a script table in its enumeration order, each key as text.
template <class Visit>
void ForEachEntry(const LuaTable& table, Visit&& visit) {
    lua_State* L = table.State();
    // A table without a Lua state counts as empty: the visitor is not called and the adapter
    // carries on.
    if (!L) return;
    // The depth is kept so that both ways out can drop whatever the walk has left on the stack.
    const int top = lua_gettop(L);
    table.PushAlive(L);
    // A nil key makes lua_next start with the first entry. Each step then replaces the key on top
    // with the next key and its value, and the end of the table leaves neither.
    lua_pushnil(L);
    try {
        while (lua_next(L, -2) != 0) {
            lua_pushvalue(L, -2);  // a copy of the key, so the text conversion leaves the walk alone
            size_t length = 0;
            const char* key = lua_tolstring(L, -1, &length);
            // Lua gives text only for string and number keys: 7 becomes "7", while a boolean or
            // table key arrives as an empty name.
            std::string name = key ? std::string(key, length) : std::string();
            // The stack now ends in key, value, key copy, so -2 is the value. The visitor must
            // leave the stack as it found it, because the pop below removes the copy and the value
            // by count and keeps the key for the next step.
            visit(L, std::move(name), -2);
            lua_pop(L, 2);
        }
    } catch (...) {
        // A throwing visitor skips the pop, so the table, key, value and copy are removed here
        // before the exception goes on.
        lua_settop(L, top);
        throw;
    }
    lua_settop(L, top);
}

// Each entry's load starts as it is read; a value that is no pool root type fails the call there,
// after the entries before it have started.
constexpr auto kPreloadList = +[](ResourceManager& m, LuaTable table, Callback cb) {
    ForEachEntry(table, [&](lua_State* L, std::string name, int value) {
        const bool isNumber = lua_type(L, value) == LUA_TNUMBER;
        const double n = isNumber ? lua_tonumber(L, value) : -1;
        // The test runs on the number before it is cast, so 1.5 is refused instead of being cut to
        // 1. The string "1" is refused too, although lua_tonumber would convert it, because the
        // type is checked first.
        if (!isNumber || (n != 0 && n != 1 && n != 2))
            throw std::invalid_argument("ResourceManager.PreloadPrefabListAsync: the value of '" + name +
                                        "' is not a PoolRootType");
        m.PreloadPrefabListAsync({{name, static_cast<PoolRootType>(static_cast<int32_t>(n))}}, cb);
    });
};
// The names are the table's keys, and the values are ignored: {Foo = 1} gives "Foo", while the
// array form {"Foo"} gives "1". Nothing is released until the walk has ended, unlike the preload,
// which acts on each entry as it is read.
constexpr auto kClearList = +[](ResourceManager& m, LuaTable table) {
    std::vector<std::string> names;
    ForEachEntry(table, [&](lua_State*, std::string name, int) { names.push_back(std::move(name)); });
    m.ClearPoolByList(names);
};
}  // namespace resource_manager_wrap

static void ResourceManagerWrap(Registrar& r) {
    using namespace resource_manager_wrap;
    r.BeginClass<ResourceManager, engine::Component>("ResourceManager");
    r.Function("LoadSpriteFromResources", Function<&ResourceManager::LoadSpriteFromResources>);
    r.Function("CloseCallBack", Function<&ResourceManager::CloseCallBack>);
    r.Function("LoadPrefabAsync", Overloads<kLoadAsync1, kLoadAsync2>);
    r.Function("LoadPrefabSync", Function<&ResourceManager::LoadPrefabSync>);
    r.Function("LoadPrefabAsyncAndCreatePool", Overloads<kPool1, kPool2>);
    r.Function("LoadPrefabSyncAndCreateActorCtrl", Overloads<kActorSync8, kActorSync9>);
    r.Function("LoadPrefabAsyncAndCreateActorCtrl",
               Function<&ResourceManager::LoadPrefabAsyncAndCreateActorCtrl>);
    // These two adapters take the facade as their first parameter and so stand in for the member
    // functions, whose vector parameters they fill from a Lua table.
    r.Function("PreloadPrefabListAsync", Function<kPreloadList>);
    r.Function("ClearPoolByList", Function<kClearList>);
    r.Function("Print", Function<&ResourceManager::Print>);
    r.Function("ReleaseResource", Function<&ResourceManager::ReleaseResource>);
    r.Function("PreloadLog", Function<&ResourceManager::PreloadLog>);
    r.Function("LoadPrefabFromResource", Function<kPrefabFromResource>);
    // The multi-version and multi-language readers forward to LoadConfig or LoadConfigBytes, so a
    // script gets the same answer under each name of a group.
    r.Function("LoadMultiVersionConfig", Function<&ResourceManager::LoadMultiVersionConfig>);
    r.Function("LoadMultiVersionConfigBytes", Function<&ResourceManager::LoadMultiVersionConfigBytes>);
    r.Function("GetDefaultConfigPath", Function<&ResourceManager::GetDefaultConfigPath>);
    r.Function("LoadMultiLngConfig", Function<&ResourceManager::LoadMultiLngConfig>);
    r.Function("LoadMultiLngConfigBytes", Function<&ResourceManager::LoadMultiLngConfigBytes>);
    r.Function("LoadConfig", Function<&ResourceManager::LoadConfig>);
    r.Function("LoadConfigBytes", Function<&ResourceManager::LoadConfigBytes>);
    r.Function("LoadLuaFile", Function<&ResourceManager::LoadLuaFile>);
    r.Function("LoadFile", Overloads<kLoadFile1, kLoadFile2>);
    r.Function("GetConfigVariantName", Function<&ResourceManager::GetConfigVariantName>);
    r.Function("CheckAndListenLoadFinish", Function<&ResourceManager::CheckAndListenLoadFinish>);
    r.EndClass();
}

namespace {

void RegisterResourceManagerComponents(engine::ComponentRegistry& registry) {
    registry.Register<ClientFramework::ResourceManager>("ResourceManager");
}

// Constructed along with the program's static objects, since no function here refers to it.
const shell::ClassOffer kResourceManagerOffer{"resources", "ClientFramework.ResourceManager",
                                              ResourceManagerWrap, RegisterResourceManagerComponents};

}  // namespace
