#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/base/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace GameBase {

// Run once for every copy a pool creates, right after it is created.
using CreateFunc = std::function<void(engine::SceneObject*)>;
// The visitor of ForEach.
using Excute = std::function<void(engine::SceneObject*)>;

// A first-in first-out queue of weak handles in one ring buffer: once it has grown to the pool's
// size, moving copies in and out allocates nothing.
class IdleQueue {
  public:
    bool Empty() const { return count_ == 0; }
    size_t Size() const { return count_; }
    void PushBack(engine::SceneObject* o);
    engine::Handle<engine::SceneObject> PopFront();
    // Oldest first.
    const engine::Handle<engine::SceneObject>& At(size_t i) const {
        return slots_[(head_ + i) & (slots_.size() - 1)];
    }
    void Clear();

  private:
    std::vector<engine::Handle<engine::SceneObject>> slots_;  // a power of two long
    size_t head_ = 0;
    size_t count_ = 0;
};

// The instantiated copies of one object template, reused instead of created and destroyed again:
// Spawn hands out the copy idle longest, UnSpawn parks one again, deactivated under the pool's
// parent. The template may be a template asset or a live scene object; it is shared, not owned.
class GameObjectPool : public std::enable_shared_from_this<GameObjectPool> {
  public:
    // Prefills the pool with initialCount idle copies (none for 0 or less).
    GameObjectPool(std::string name, engine::Object* prefab, int32_t initialCount, CreateFunc createFunc,
                   bool recursiveActive, engine::SceneObject* parent, bool createFromAB);
    GameObjectPool(const GameObjectPool&) = delete;
    GameObjectPool& operator=(const GameObjectPool&) = delete;

    // An active copy at that world pose: the oldest live idle one, else a new one; none when no copy
    // can be made. Idle copies destroyed by other code are passed over.
    engine::SceneObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation);
    // Parks the copy: true, or false (logged) when it is idle already, absent or dead.
    bool UnSpawn(engine::SceneObject* copy);
    // At least count idle copies afterwards; the idle ones it reuses move to the back of the queue.
    void PrePopulate(int32_t count);
    // Parks every copy whose own active flag is set.
    void UnSpawnAll();
    // Destroys every copy, idle or in use (now, or at the end of the frame), and empties the pool.
    void ClearAll(bool destroyImmediately);
    // Calls the visitor on each live copy in creation order (only those active in the hierarchy
    // when asked).
    void ForEach(const Excute& visitor, bool onlyActive);

    int32_t GetActiveCount() const { return static_cast<int32_t>(all_.size() - idle_.Size()); }
    int32_t GetAvailableCount() const { return static_cast<int32_t>(idle_.Size()); }
    int32_t GetAllCount() const { return static_cast<int32_t>(all_.size()); }
    // The copies in creation order (dead entries included until ClearAll) and the idle queue.
    const std::vector<engine::Handle<engine::SceneObject>>& AllObjects() const { return all_; }
    const IdleQueue& AvailableObjects() const { return idle_; }
    // The same as plain lists for scripts (a destroyed copy reads none).
    std::vector<engine::SceneObject*> GetAllObjects() const;
    std::vector<engine::SceneObject*> GetUnspawnObjects() const;

    const std::string& Name() const { return name_; }
    engine::Object* Prefab() const { return prefab_.Get(); }
    void SetPrefab(engine::Object* prefab);
    engine::Transform* Parent() const { return parent_.Get(); }
    bool RecursiveActive() const { return recursiveActive_; }

    // Kept for the registry and scripts; the pool only stores them.
    int32_t RefCount = 0;
    float LastUseTime = 0;
    bool IsCreateFromAB = false;

  private:
    engine::SceneObject* Create(const engine::Vector3& position, const engine::Quaternion& rotation,
                                bool underParent);
    void RunCreateFunc(engine::SceneObject* copy);
    void SetActive(engine::SceneObject* copy, bool active) const;
    bool IsIdle(const engine::SceneObject& copy) const;

    std::string name_;
    engine::Handle<engine::Object> prefab_;
    // The parsed form of a template asset, made at its first copy.
    std::optional<engine::Template> parsed_;
    engine::InstanceId parsedFrom_ = 0;
    IdleQueue idle_;
    std::vector<engine::Handle<engine::SceneObject>> all_;
    // Whether each object the pool has met is idle, by instance id (ids are never reused), so
    // UnSpawn's double-return check costs one look-up instead of a walk of the queue.
    std::unordered_map<engine::InstanceId, bool> idleFlags_;
    CreateFunc createFunc_;
    bool recursiveActive_ = false;
    engine::Handle<engine::Transform> parent_;
};

}  // namespace GameBase
