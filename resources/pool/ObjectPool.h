#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// Copies of one template object, reused: spare instances wait, inactive, under the pool's parent
// in a free queue (oldest first); the pool remembers every instance it made.
class ObjectPool {
  public:
    using Created = std::function<void(engine::SceneObject&)>;

    // Makes initialCount copies of the template at the origin under the parent and puts them into
    // the free queue, inactive. recursive also switches the children of an instance on and off.
    // keepOption is stored for the callers that set it.
    ObjectPool(std::string name, engine::SceneObject* prefab, int initialCount, Created onCreate, bool recursive,
               engine::SceneObject* parent, bool keepOption);

    // The oldest spare instance (or a new copy) at that pose, activated; none when a copy cannot be
    // made or the spare instance was destroyed meanwhile.
    engine::SceneObject* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation);
    // Back into the free queue, under the parent, inactive. An instance already there is refused
    // with a logged error and the script call stack.
    bool Unspawn(engine::SceneObject* object);

    const std::string& Name() const { return name_; }
    size_t SpareCount() const { return free_.size(); }
    size_t InstanceCount() const { return instances_.size(); }

  private:
    engine::SceneObject* Make(const engine::Vector3& position, const engine::Quaternion& rotation);
    void SetActive(engine::SceneObject& object, bool active) const;

    std::string name_;
    engine::Handle<engine::SceneObject> prefab_;
    Created onCreate_;
    bool recursive_;
    engine::Handle<engine::Transform> parent_;
    bool keepOption_;
    std::deque<engine::Handle<engine::SceneObject>> free_;
    std::vector<engine::Handle<engine::SceneObject>> instances_;
};
