/*
 * Keeps the shared object pools in a map from name to pool, each with a number that records when
 * it was made. GetOrCreatePool hands out the pool a name already has, or loads a template and
 * makes one; PreloadPrefabSync reaches it through the running game manager. Destroying a pool
 * clears its copies and, when the registry loaded the template itself, returns the bundle hold
 * that LoadTemplate took. The walks that destroy or park copies go over a snapshot of names, so
 * the map may change beneath them.
 */
#include "resources/pools/PoolModule.h"

#include <algorithm>

#include "engine/assets/Asset.h"
#include "engine/base/Log.h"
#include "engine/world/Clock.h"
#include "resources/ResourceBundles.h"
#include "shell/LuaHelper.h"
#include "shell/game/GameManager.h"

size_t PoolModule::PooledObjectCount() const {
    size_t n = 0;
    for (const auto& [name, entry] : m_kPools)
        if (entry.pool) n += static_cast<size_t>(entry.pool->GetAllCount());
    return n;
}

PoolModule* PoolModule::Find() {
    ClientFramework::GameManager* manager = ClientFramework::LuaHelper::GetGameManager();
    if (!manager) return nullptr;
    return dynamic_cast<PoolModule*>(manager->FindGameModule("PoolModule").get());
}

namespace {
// The function-local static is built at first use, so a hook set during another file's static
// initialisation finds it ready.
GameBase::CreateFunc& PreparedCopyHook() {
    static GameBase::CreateFunc hook;
    return hook;
}
}  // namespace

void PoolModule::SetPreparedCopyHook(GameBase::CreateFunc hook) {
    PreparedCopyHook() = std::move(hook);
}

std::shared_ptr<GameBase::GameObjectPool> PoolModule::PreloadPrefabSync(const std::string& name,
                                                                        PoolRootType rootType,
                                                                        GameBase::CreateFunc createFunc) {
    PoolModule* pools = Find();
    if (!pools) {
        engine::Log::Error("[PreloadPrefabSync]no pool registry:" + name);
        return nullptr;
    }
    engine::SceneObject* parent =
        rootType == PoolRootType::ACTOR ? PoolRoots::ActorRoot() : PoolRoots::SkillRoot();
    // The null template makes the registry load it by name. OnPreparedCopy is passed rather than
    // the hook itself, so the hook is looked up for each copy and one installed later still
    // applies to copies made after it.
    return pools->GetOrCreatePool(name, nullptr, 1, false, parent,
                                  createFunc ? std::move(createFunc) : GameBase::CreateFunc(&OnPreparedCopy));
}

void PoolModule::OnPreparedCopy(engine::SceneObject* copy) {
    if (PreparedCopyHook()) PreparedCopyHook()(copy);
}

engine::Object* PoolModule::LoadTemplate(const std::string& name) const {
    // The hold taken here under PoolRefKey is returned by Release under the same key, so callers
    // must record a successful load in IsCreateFromAB.
    engine::Object* prefab = ResourceBundles::Get().LoadPrefabSync(name, PoolRefKey).get();
    if (!prefab) engine::Log::Error("ResourceManager.Load:null == kPrefab : [" + name + "]");
    return prefab;
}

std::shared_ptr<GameBase::GameObjectPool> PoolModule::GetOrCreatePool(
    const std::string& name, engine::Object* prefab, int32_t initialCount, bool recursiveActive,
    engine::SceneObject* parent, GameBase::CreateFunc createFunc) {
    std::shared_ptr<GameBase::GameObjectPool> pool;
    if (auto it = m_kPools.find(name); it != m_kPools.end()) {
        pool = it->second.pool;
        if (!pool->Prefab()) {
            // The template is gone (its bundle was unloaded). A template the registry loads again
            // holds its bundle anew, so the pool is marked to give that hold back when destroyed.
            if (!prefab) {
                prefab = LoadTemplate(name);
                if (prefab) pool->IsCreateFromAB = true;
            }
            pool->SetPrefab(prefab);
        }
        ++pool->RefCount;
    } else {
        // Stays false for a template handed in by the caller: the registry took no hold on it and
        // must not release one.
        bool fromBundle = false;
        if (!prefab) {
            prefab = LoadTemplate(name);
            if (!prefab) return nullptr;
            fromBundle = true;
        }
        pool = std::make_shared<GameBase::GameObjectPool>(name, prefab, initialCount, std::move(createFunc),
                                                          recursiveActive, parent, fromBundle);
        // The number grows with each new pool and is not reused, so a name destroyed and made
        // again moves to the end of the order.
        m_kPools[name] = Entry{pool, nextOrder_++};
    }
    pool->LastUseTime = engine::Clock::Now();
    return pool;
}

std::shared_ptr<GameBase::GameObjectPool> PoolModule::FindPool(const std::string& name) const {
    auto it = m_kPools.find(name);
    return it == m_kPools.end() ? nullptr : it->second.pool;
}

void PoolModule::Release(const std::string& name, GameBase::GameObjectPool& pool,
                         bool destroyImmediately) const {
    pool.ClearAll(destroyImmediately);
    if (pool.IsCreateFromAB) ResourceBundles::Get().ReleaseResource(name, PoolRefKey, true);
}

void PoolModule::DestroyPool(bool destroyImmediately, const std::string& name) {
    auto it = m_kPools.find(name);
    if (it == m_kPools.end()) return;
    // Forgotten first, so a destroy hook that asks for the name makes a new pool.
    std::shared_ptr<GameBase::GameObjectPool> pool = std::move(it->second.pool);
    m_kPools.erase(it);
    Release(name, *pool, destroyImmediately);
}

// Pairs sort by their number first, and numbers are unique, so names never decide. With a made as
// 0 and b as 1, then a destroyed and made again as 2, the result is b, a.
std::vector<std::string> PoolModule::NamesInOrder() const {
    std::vector<std::pair<uint64_t, std::string>> entries;
    entries.reserve(m_kPools.size());
    for (const auto& [name, entry] : m_kPools)
        entries.emplace_back(entry.order, name);
    std::sort(entries.begin(), entries.end());
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (auto& e : entries)
        names.push_back(std::move(e.second));
    return names;
}

void PoolModule::DestroyAllPools(bool destroyImmediately) {
    for (const std::string& name : NamesInOrder()) {
        // Looked up again for each name, because destroying an earlier pool may have removed this
        // one.
        auto it = m_kPools.find(name);
        if (it == m_kPools.end()) continue;
        // The extra reference keeps the pool alive through Release even if its entry disappears
        // meanwhile.
        std::shared_ptr<GameBase::GameObjectPool> pool = it->second.pool;
        Release(name, *pool, destroyImmediately);
    }
    m_kPools.clear();
}

void PoolModule::UnSpawnAllPools() {
    for (const std::string& name : NamesInOrder())
        if (auto pool = FindPool(name)) pool->UnSpawnAll();
}
