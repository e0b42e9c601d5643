#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;

// A loaded scene: a name and its root objects in order. The runtime owns scenes; there is always
// an active scene, and one persistent scene that holds the objects kept across scene loads.
class Scene : public Object {
  public:
    explicit Scene(std::string name, bool persistent = false) : persistent_(persistent) {
        name_ = std::move(name);
    }

    const std::vector<SceneObject*>& Roots() const { return roots_; }
    bool IsPersistent() const { return persistent_; }
    bool IsLoaded() const { return loaded_; }
    // Build index for scenes from the build list; -1 for scenes made at run time.
    int buildIndex = -1;
    std::string path;

  private:
    friend class SceneObject;
    friend class Transform;
    friend class Runtime;
    std::vector<SceneObject*> roots_;
    bool persistent_ = false;
    bool loaded_ = true;
};

}  // namespace engine
