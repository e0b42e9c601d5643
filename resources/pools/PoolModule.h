#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "resources/pools/GameObjectPool.h"
#include "resources/pools/PoolRootType.h"
#include "shell/game/GameModule.h"

namespace engine {
class Object;
class SceneObject;
}  // namespace engine

// The one registry of shared pools, by name (normally the template's asset name). A game module
// that lives for the whole run: GameManager registers it first, as "PoolModule", and its reset
// leaves it alone. Templates it loads itself from the bundles (ResourceBundles) are held under
// PoolRefKey, and given back when the pool is destroyed.
class PoolModule : public GameModule {
  public:
    static constexpr const char* PoolRefKey = "_Pool";

    // The pool of that name, made when missing (its template loaded when none is given); none when a
    // new pool's template cannot be had. A later request for the name counts RefCount up and
    // ignores the other arguments.
    std::shared_ptr<GameBase::GameObjectPool> GetOrCreatePool(const std::string& name, engine::Object* prefab,
                                                              int32_t initialCount, bool recursiveActive,
                                                              engine::SceneObject* parent,
                                                              GameBase::CreateFunc createFunc);
    bool HasPool(const std::string& name) const { return m_kPools.count(name) != 0; }
    std::shared_ptr<GameBase::GameObjectPool> FindPool(const std::string& name) const;
    // Destroys the pool's copies, forgets it and gives back its bundle hold.
    void DestroyPool(bool destroyImmediately, const std::string& name);
    void DestroyAllPools(bool destroyImmediately);
    // Parks every active copy of every pool; the pools stay.
    void UnSpawnAllPools();
    size_t PoolCount() const { return m_kPools.size(); }
    // The copies every pool holds, active and idle.
    size_t PooledObjectCount() const;

    // The registry of the running game manager; none without one.
    static PoolModule* Find();
    // The bundle module's pool preparation: the pool of the name under the actor root (ACTOR) or
    // the skill root (any other type), its template loaded by the registry, one copy made, each
    // copy passed to createFunc (the prepared-copy hook when none is given). None without a
    // registry or a template.
    static std::shared_ptr<GameBase::GameObjectPool> PreloadPrefabSync(
        const std::string& name, PoolRootType rootType, GameBase::CreateFunc createFunc = nullptr);
    // What the preparation does with each new copy (the cut-scene timeline controller's preload,
    // installed by its library); nothing by default.
    static void SetPreparedCopyHook(GameBase::CreateFunc hook);
    static void OnPreparedCopy(engine::SceneObject* copy);

  private:
    struct Entry {
        std::shared_ptr<GameBase::GameObjectPool> pool;
        uint64_t order = 0;  // registration order, for walks in the order pools were made
    };
    engine::Object* LoadTemplate(const std::string& name) const;
    std::vector<std::string> NamesInOrder() const;
    void Release(const std::string& name, GameBase::GameObjectPool& pool, bool destroyImmediately) const;

    std::unordered_map<std::string, Entry> m_kPools;
    uint64_t nextOrder_ = 0;
};
