#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class SceneObject;

namespace detail {
// Moves an item of a list to a place (clamped to the list).
template <class T>
void MoveWithin(std::vector<T>& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
}
}  // namespace detail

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

    // Moves a root to a place among the roots (clamped).
    void MoveRoot(SceneObject* root, int index) { detail::MoveWithin(roots_, root, index); }

  private:
    friend class Lifecycle;
    friend class Runtime;  // owns the scenes
    std::vector<SceneObject*> roots_;
    bool persistent_ = false;
    bool loaded_ = true;
};

}  // namespace engine
