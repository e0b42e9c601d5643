/*
 * Recycles copies of a template through a ring-buffer queue of idle ones. Three records must
 * agree: all_ lists the copies made, idle_ holds those ready for reuse, and idleFlags_ answers
 * quickly whether an object is idle. Spawn takes from the queue or falls back to Create, and
 * UnSpawn puts a copy back. Activation, reparenting and callbacks can run foreign code that
 * destroys a copy or calls the pool again, so the records are updated before such steps and copies
 * are re-read through weak handles after them.
 */
#include "resources/pools/GameObjectPool.h"

#include <exception>

#include "engine/assets/Asset.h"
#include "engine/assets/Instantiate.h"
#include "engine/base/Log.h"
#include "engine/world/Runtime.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/LuaHelper.h"

namespace GameBase {

using engine::Handle;
using engine::SceneObject;

// The buffer starts at 8 slots and doubles when full. Its length must stay a power of two, because
// the index mask with size - 1 stands in for a modulo.
void IdleQueue::PushBack(SceneObject* o) {
    if (count_ == slots_.size()) {
        std::vector<Handle<SceneObject>> grown(slots_.empty() ? 8 : slots_.size() * 2);
        // Unrolls the ring so the oldest entry lands at index 0. With 8 full slots and head_ 5,
        // the old slots 5, 6, 7, 0 to 4 become 0 to 7, and the new entry then goes to slot 8 of
        // 16.
        for (size_t i = 0; i < count_; ++i)
            grown[i] = std::move(slots_[(head_ + i) & (slots_.size() - 1)]);
        slots_ = std::move(grown);
        head_ = 0;
    }
    // Wraps past the end of the buffer: with 8 slots, head_ 6 and count_ 3, the entry goes to (6 +
    // 3) & 7 = 1.
    slots_[(head_ + count_) & (slots_.size() - 1)].Reset(o);
    ++count_;
}

// Call only when Empty() is false. Nothing is checked here, and count_ is unsigned, so it would
// wrap below zero.
Handle<SceneObject> IdleQueue::PopFront() {
    Handle<SceneObject> front = std::move(slots_[head_]);
    slots_[head_].Reset();
    head_ = (head_ + 1) & (slots_.size() - 1);
    --count_;
    return front;
}

// Empties the slots but keeps the buffer at its length, so refilling to the same size allocates
// nothing.
void IdleQueue::Clear() {
    for (auto& slot : slots_)
        slot.Reset();
    head_ = 0;
    count_ = 0;
}

GameObjectPool::GameObjectPool(std::string name, engine::Object* prefab, int32_t initialCount,
                               CreateFunc createFunc, bool recursiveActive, SceneObject* parent,
                               bool createFromAB)
    : IsCreateFromAB(createFromAB),
      name_(std::move(name)),
      prefab_(prefab),
      createFunc_(std::move(createFunc)),
      recursiveActive_(recursiveActive),
      parent_(parent ? &parent->GetTransform() : nullptr) {
    // Must come before the reserve, where a negative count cast to size_t would turn into an
    // enormous size.
    if (initialCount <= 0) return;
    all_.reserve(static_cast<size_t>(initialCount));
    for (int32_t i = 0; i < initialCount; ++i) {
        SceneObject* copy = Create(engine::Vector3::zero, engine::Quaternion::identity, true);
        if (!copy) {
            engine::Log::Info("GameObjectPool null == kObject");
            continue;
        }
        // Hooks and callbacks may destroy the copy; the handle tells.
        Handle<SceneObject> alive(copy);
        all_.push_back(alive);
        RunCreateFunc(copy);
        if (!alive) continue;
        idle_.PushBack(copy);
        idleFlags_[copy->GetInstanceID()] = true;
        SetActive(copy, false);
    }
}

SceneObject* GameObjectPool::Spawn(const engine::Vector3& position, const engine::Quaternion& rotation) {
    // A copy that other code destroyed while it was idle is dropped from the queue (it stays listed
    // among all copies until ClearAll), and the next one is tried.
    while (!idle_.Empty()) {
        SceneObject* copy = idle_.PopFront().Get();
        if (!copy) continue;
        // Without this the copy would still count as idle, and its later UnSpawn would be refused
        // as a double return.
        idleFlags_[copy->GetInstanceID()] = false;
        engine::Transform& t = copy->GetTransform();
        t.SetPosition(position);
        t.SetRotation(rotation);
        Handle<SceneObject> alive(copy);
        SetActive(copy, true);
        // Null when an activation hook destroyed the copy.
        return alive.Get();
    }
    // Reached when the queue was empty or held only dead handles. The copy is made without a
    // parent and attached below, whereas the constructor has Create place it under the parent
    // directly.
    SceneObject* copy = Create(position, rotation, false);
    if (!copy) {
        engine::Log::Error("Spawnnull == kObject AvailableObjects.Count:" + std::to_string(idle_.Size()));
        return nullptr;
    }
    Handle<SceneObject> alive(copy);
    copy->GetTransform().SetParent(parent_.Get(), true);
    if (!alive) return nullptr;
    all_.push_back(alive);
    idleFlags_[copy->GetInstanceID()] = false;
    RunCreateFunc(copy);
    // The callback may have destroyed the copy. The handle then gives null, which SetActive
    // ignores.
    SetActive(alive.Get(), true);
    return alive.Get();
}

bool GameObjectPool::UnSpawn(SceneObject* copy) {
    if (!copy || copy->IsDestroyed()) return false;
    if (IsIdle(*copy)) {
        engine::Log::Error("Object has UnSpawn!" + copy->GetName());
        ClientFramework::LuaHelper::LogScriptTraceback();
        return false;
    }
    // Queue and flag change before the reparenting and deactivation, whose hooks may call back
    // into the pool. A nested UnSpawn of the same copy is then refused instead of queueing it
    // twice.
    idle_.PushBack(copy);
    idleFlags_[copy->GetInstanceID()] = true;
    Handle<SceneObject> alive(copy);
    copy->GetTransform().SetParent(parent_.Get(), true);
    SetActive(alive.Get(), false);
    return true;
}

// Takes all the copies out before returning any. Returning each one inside the first loop would,
// on an empty pool, hand the same copy out again every time. With 2 idle and a count of 5, two are
// reused and three made, which leaves 5 idle; with 7 idle, five move to the back and 7 remain.
void GameObjectPool::PrePopulate(int32_t count) {
    if (count <= 0) return;
    std::vector<Handle<SceneObject>> taken;
    taken.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        SceneObject* copy = Spawn(engine::Vector3::zero, engine::Quaternion::identity);
        // Spawn has activated the copy, so its activation hooks do run before it is switched off
        // here. A null result passes through, since SetActive ignores it and the second loop skips
        // it.
        SetActive(copy, false);
        taken.emplace_back(copy);
    }
    for (const auto& copy : taken)
        if (SceneObject* o = copy.Get()) UnSpawn(o);
}

void GameObjectPool::UnSpawnAll() {
    // Indexed, with the size read afresh each time, because the deactivation hooks that UnSpawn
    // triggers may add to all_ or clear it.
    for (size_t i = 0; i < all_.size(); ++i) {
        SceneObject* copy = all_[i].Get();
        if (!copy) {
            engine::Log::Error("[UnSpawnAll]error:" + name_);
            continue;
        }
        // A copy in use that other code has switched off is passed over and stays out of the idle
        // queue.
        if (copy->ActiveSelf()) UnSpawn(copy);
    }
}

// The template, its parsed form and the create callback are kept, so the pool can spawn again
// afterwards.
void GameObjectPool::ClearAll(bool destroyImmediately) {
    idle_.Clear();
    // Taken out first: a destroy hook that asks the pool sees it empty.
    std::vector<Handle<SceneObject>> copies = std::move(all_);
    all_.clear();
    idleFlags_.clear();
    engine::Runtime& runtime = engine::Runtime::Current();
    for (const auto& handle : copies) {
        SceneObject* copy = handle.Get();
        if (!copy) continue;
        if (destroyImmediately)
            runtime.DestroyNow(copy);
        else
            runtime.Destroy(copy);
    }
}

void GameObjectPool::ForEach(const Excute& visitor, bool onlyActive) {
    if (!visitor) return;
    // Copies the visitor makes are not visited; a ClearAll inside it ends the walk.
    const size_t n = all_.size();
    for (size_t i = 0; i < n && i < all_.size(); ++i) {
        SceneObject* copy = all_[i].Get();
        if (!copy) continue;
        if (onlyActive && !copy->ActiveInHierarchy()) continue;
        visitor(copy);
    }
}

std::vector<SceneObject*> GameObjectPool::GetAllObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(all_.size());
    for (const auto& copy : all_)
        out.push_back(copy.Get());
    return out;
}

std::vector<SceneObject*> GameObjectPool::GetUnspawnObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(idle_.Size());
    for (size_t i = 0; i < idle_.Size(); ++i)
        out.push_back(idle_.At(i).Get());
    return out;
}

// Affects only copies made from now on; existing ones, idle ones included, stay as they are.
// Create notices a different asset by its instance id and parses again.
void GameObjectPool::SetPrefab(engine::Object* prefab) {
    prefab_.Reset(prefab);
}

SceneObject* GameObjectPool::Create(const engine::Vector3& position, const engine::Quaternion& rotation,
                                    bool underParent) {
    // Accepts two kinds of template: a live scene object is copied directly, an asset through its
    // parsed form. Anything else, or a template that is gone, gives null, which the callers log.
    engine::Object* prefab = prefab_.Get();
    if (!prefab) return nullptr;
    engine::Transform* parent = underParent ? parent_.Get() : nullptr;
    if (auto* original = dynamic_cast<SceneObject*>(prefab))
        return engine::Instantiate(*original, position, rotation, parent);
    auto* asset = dynamic_cast<engine::Asset*>(prefab);
    if (!asset) return nullptr;
    // A template asset is parsed once, not at every copy.
    if (!parsed_ || parsedFrom_ != asset->GetInstanceID()) {
        parsed_ = engine::Template::FromAsset(*asset);
        parsedFrom_ = asset->GetInstanceID();
    }
    if (!parsed_) return nullptr;
    return engine::Instantiate(*parsed_, position, rotation, parent);
}

void GameObjectPool::RunCreateFunc(SceneObject* copy) {
    if (!createFunc_) return;
    // A failing callback (a script error) costs the callback only; the copy stays in the pool.
    try {
        createFunc_(copy);
    } catch (const std::exception& e) {
        engine::Log::Exception("[GameObjectPool]" + name_ + " create callback failed: " + e.what());
    }
}

void GameObjectPool::SetActive(SceneObject* copy, bool active) const {
    if (!copy || copy->IsDestroyed()) return;
    Handle<SceneObject> alive(copy);
    copy->SetActive(active);
    // Deactivation stops at the copy itself. Only activation descends, depth first, so children
    // that were switched off individually come on again when recursiveActive_ is set.
    if (!active || !recursiveActive_) return;
    // By index and through the handle: an activation hook may change the children or destroy the
    // copy.
    for (int i = 0; alive && i < copy->GetTransform().ChildCount(); ++i)
        SetActive(&copy->GetTransform().Child(i)->Owner(), true);
}

bool GameObjectPool::IsIdle(const SceneObject& copy) const {
    // An object the pool has not met has no entry and counts as not idle. Using find keeps the
    // query from adding one.
    auto it = idleFlags_.find(copy.GetInstanceID());
    return it != idleFlags_.end() && it->second;
}

}  // namespace GameBase
