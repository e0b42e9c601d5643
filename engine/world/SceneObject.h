#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/Component.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/base/Object.h"

namespace engine {

class Scene;
class Transform;

// An object of a scene: a name, a tag, a layer, an own active flag, a transform and an ordered
// list of components (the transform first). New objects go into the active scene as roots.
class SceneObject : public Object {
  public:
    // Makes an object in the current runtime's active scene.
    static SceneObject* Create(std::string name = "New Object");
    ~SceneObject() override;

    Transform& GetTransform() const { return *transform_; }
    Scene* GetScene() const;

    const std::string& Tag() const { return tag_; }
    // Throws engine::Error for a tag that is not in the tag table.
    void SetTag(const std::string& tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer & 31; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Adds a component. Its create hook runs inside this call when the object is active in the
    // hierarchy (otherwise at its first activation), followed by the enable hook. None when a hook
    // destroyed the component (or its object) before the call returns.
    template <class T, class... Args>
    T* Add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        return Attach(std::move(c), FrameHooksOf<T>()) ? raw : nullptr;
    }
    // By registered type name; none (logged) for an unknown or abstract type.
    Component* Add(std::string_view typeName);

    // First component of the type (derived types included), in component order.
    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetOrAdd() {
        if (T* t = Get<T>()) return t;
        return Add<T>();
    }
    // By registered type name (that type or a type derived from it).
    Component* Get(std::string_view typeName) const;
    Component* GetOrAdd(std::string_view typeName);

    // Self first, then the descendants depth-first in pre-order; inactive objects only when asked.
    template <class T>
    T* FindInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitPreOrder(includeInactive, [&](const SceneObject& o) {
            found = o.Get<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitPreOrder(includeInactive, [&](const SceneObject& o) {
            for (T* t : o.GetAll<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    // Self first, then the nearest ancestor outward.
    template <class T>
    T* FindInParents(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->ParentObject())
            if (includeInactive || o->ActiveInHierarchy())
                if (T* t = o->Get<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    SceneObject* ParentObject() const;

    // Calls the method registered under that name with one string argument on every component of
    // the object that has it, in component order. Without a receiver it does nothing, or logs an
    // error when a receiver is required. Returns whether any component received it.
    bool SendNamed(std::string_view method, const std::string& arg, bool requireReceiver = true);

    // Walks self and descendants in pre-order while visit returns true; skips inactive subtrees
    // unless includeInactive.
    template <class F>
    bool VisitPreOrder(bool includeInactive, F&& visit) const;

  private:
    friend class Lifecycle;
    SceneObject();
    Component* Attach(std::unique_ptr<Component> component, uint8_t frameHooks);

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;  // for roots; children report their root's scene
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dying_ = false;
};

}  // namespace engine

#include "engine/world/Transform.h"

namespace engine {
template <class F>
bool SceneObject::VisitPreOrder(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(*this)) return false;
    for (Transform* child : transform_->Children())
        if (!child->Owner().VisitPreOrder(includeInactive, visit)) return false;
    return true;
}
}  // namespace engine
