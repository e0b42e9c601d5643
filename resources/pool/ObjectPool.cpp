/*
 * Lends out copies of a template and takes them back through a queue of spares. The constructor
 * and Spawn both get new copies from Make, which records them in instances_ and runs the creation
 * callback; Spawn turns to Make only when free_ is empty. Unspawn puts an object at the back of
 * the queue after checking that it is not there already. Switching on and off goes through
 * SetActive, which can reach the whole subtree.
 */
#include "resources/pool/ObjectPool.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/world/SceneObject.h"
#include "engine/world/Transform.h"
#include "shell/DebugLog.h"
#include "shell/ManagerNames.h"
#include "shell/framework/ManagerFacade.h"
#include "shell/ports/LuaManagerPort.h"

ObjectPool::ObjectPool(std::string name, engine::SceneObject* prefab, int initialCount, Created onCreate,
                       bool recursive, engine::SceneObject* parent, bool keepOption)
    : name_(std::move(name)),
      prefab_(prefab),
      onCreate_(std::move(onCreate)),
      recursive_(recursive),
      parent_(parent ? &parent->GetTransform() : nullptr),
      keepOption_(keepOption) {
    for (int i = 0; i < initialCount; ++i) {
        engine::SceneObject* copy = Make(engine::Vector3::zero, engine::Quaternion::identity);
        // Make has logged the failure already. The loop goes on, so the pool may start with fewer
        // spares than requested.
        if (!copy) continue;
        free_.emplace_back(copy);
        SetActive(*copy, false);
    }
}

engine::SceneObject* ObjectPool::Make(const engine::Vector3& position, const engine::Quaternion& rotation) {
    engine::SceneObject* copy =
        prefab_ ? engine::Instantiate(*prefab_.Get(), position, rotation, parent_.Get()) : nullptr;
    if (!copy) {
        DebugLog::LogErrorFormat("ObjectPool {0}: could not make an instance ({1} spare)", name_,
                                 static_cast<int64_t>(free_.size()));
        return nullptr;
    }
    instances_.emplace_back(copy);
    // Runs before the copy enters free_ or is switched by the pool, so the callback sees it at its
    // requested pose and already counted in instances_.
    if (onCreate_) onCreate_(*copy);
    return copy;
}

void ObjectPool::SetActive(engine::SceneObject& object, bool active) const {
    object.SetActive(active);
    if (!recursive_) return;
    // Walks the subtree with an explicit stack: the children of each popped transform are switched
    // and pushed in turn, so grandchildren are reached too.
    std::vector<engine::Transform*> pending{&object.GetTransform()};
    while (!pending.empty()) {
        engine::Transform* t = pending.back();
        pending.pop_back();
        for (int i = 0; i < t->ChildCount(); ++i) {
            t->Child(i)->Owner().SetActive(active);
            pending.push_back(t->Child(i));
        }
    }
}

engine::SceneObject* ObjectPool::Spawn(const engine::Vector3& position, const engine::Quaternion& rotation) {
    engine::SceneObject* object = nullptr;
    if (!free_.empty()) {
        object = free_.front().Get();
        free_.pop_front();
        // The dead entry has left the queue by now, so the next call moves on to the following
        // spare.
        if (!object) return nullptr;
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetRotation(rotation);
    } else {
        object = Make(position, rotation);
        if (!object) return nullptr;
    }
    SetActive(*object, true);
    return object;
}

bool ObjectPool::Unspawn(engine::SceneObject* object) {
    if (!object) return false;
    const bool spare = std::any_of(free_.begin(), free_.end(), [&](const auto& h) { return h.Get() == object; });
    if (spare) {
        DebugLog::LogErrorFormat("Object has UnSpawn!{0}", object->GetName());
        if (auto* lua = dynamic_cast<shell::ILuaManager*>(
                GameFacade::Instance().LookupManager(ManagerNames::LuaManager)))
            lua->DoString("Debug.LogError(debug.traceback())");
        return false;
    }
    free_.emplace_back(object);
    object->GetTransform().SetParent(parent_.Get(), true);
    SetActive(*object, false);
    return true;
}
