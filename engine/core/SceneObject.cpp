/*
 * Owns an object's components and drives their create, enable and disable hooks as the object's
 * active state changes. Attach covers a component added to an active object; ApplyActivation
 * covers later changes by walking the components and then the child objects. Both set created_ and
 * enableCalled_ before calling the hook, so a hook that re-enters can't run it twice. Hooks may
 * destroy, disable or deactivate what is being walked, so state is checked again after them.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TagsAndLayers.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"

namespace engine {

// The transform is the first component and is set up by hand instead of through Attach; created_
// is already true, so no OnCreate is run for it. transform_ stays valid after the move because
// components_ then owns the same heap object.
SceneObject::SceneObject() {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->owner_ = this;
    t->created_ = true;
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name) {
    std::unique_ptr<SceneObject> object(new SceneObject());
    object->name_ = std::move(name);
    return Runtime::Current().AdoptObject(std::move(object));
}

// Only the root's scene_ is read, so the answer for a child follows its root.
Scene* SceneObject::GetScene() const {
    const Transform* t = transform_;
    while (t->Parent())
        t = t->Parent();
    return t->Owner().scene_;
}

SceneObject* SceneObject::ParentObject() const {
    return transform_->Parent() ? &transform_->Parent()->Owner() : nullptr;
}

void SceneObject::SetTag(const std::string& tag) {
    if (!Tags::IsDefined(tag)) throw Error("Tag: " + tag + " is not defined.");
    tag_ = tag;
}

void SceneObject::SetActive(bool active) {
    if (IsDestroyed() || activeSelf_ == active) return;
    activeSelf_ = active;
    SceneObject* parent = ParentObject();
    // Under an inactive parent, SetActive(true) changes only activeSelf_: false && true leaves
    // activeInHierarchy_ false and no hook runs.
    ApplyActivation(parent ? parent->activeInHierarchy_ : true);
}

void SceneObject::ApplyActivation(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk for the whole subtree, since this object passes only
    // activeInHierarchy_ down to its children.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Runtime& rt = Runtime::Current();
    // Hooks may add components; walk by index and only those present at the start.
    size_t count = components_.size();
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsDestroyed() || !c->TakesHooks()) continue;
        if (now) {
            if (!c->created_) {
                c->created_ = true;
                Runtime::Guard(*c, "create", [c] { c->OnCreate(); });
            }
            if (!c->IsDestroyed() && c->enabled_ && !c->enableCalled_ && activeInHierarchy_) {
                c->enableCalled_ = true;
                Runtime::Guard(*c, "enable", [c] { c->OnEnable(); });
                if (!c->started_ && !c->IsDestroyed()) rt.QueueStart(*c);
            }
        } else {
            // OnDisable is paired with an earlier OnEnable, but routines are stopped even for a
            // component that was never enabled.
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                Runtime::Guard(*c, "disable", [c] { c->OnDisable(); });
            }
            rt.Routines().StopAll(*c);
        }
        if (IsDestroyed()) return;
    }
    // A hook may have changed this object's state again; children follow what holds now.
    for (Transform* child : std::vector<Transform*>(transform_->Children()))
        if (!child->IsDestroyed()) child->Owner().ApplyActivation(activeInHierarchy_);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Runtime& rt = Runtime::Current();
    Component* c = component.get();
    c->owner_ = this;
    c->sequence_ = rt.nextSequence_++;
    c->type_ = ComponentRegistry::Get().TypeOf(*c);
    components_.push_back(std::move(component));
    // On an inactive object created_ stays false, and ApplyActivation runs the create hook at the
    // first activation.
    if (!activeInHierarchy_ || !c->TakesHooks()) return;
    c->created_ = true;
    Runtime::Guard(*c, "create", [c] { c->OnCreate(); });
    if (!c->IsDestroyed() && c->enabled_ && activeInHierarchy_ && !c->enableCalled_) {
        c->enableCalled_ = true;
        Runtime::Guard(*c, "enable", [c] { c->OnEnable(); });
        if (!c->started_ && !c->IsDestroyed()) rt.QueueStart(*c);
    }
}

Component* SceneObject::Add(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Get().Find(typeName);
    if (!type || !type->factory) {
        Log::Error("Can't add component '" + std::string(typeName) + "': no such component type");
        return nullptr;
    }
    auto c = type->factory();
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

Component* SceneObject::Get(std::string_view typeName) const {
    const ComponentType* type = ComponentRegistry::Get().Find(typeName);
    if (!type || !type->isInstance) return nullptr;
    for (auto& c : components_)
        if (!c->IsDestroyed() && type->isInstance(*c)) return c.get();
    return nullptr;
}

Component* SceneObject::GetOrAdd(std::string_view typeName) {
    if (Component* c = Get(typeName)) return c;
    return Add(typeName);
}

void SceneObject::RemoveComponent(Component* component) {
    for (auto it = components_.begin(); it != components_.end(); ++it) {
        if (it->get() == component) {
            // Ownership moves to the graveyard instead of ending here, so a hook loop that still
            // holds the raw pointer can go on reading it. The erase then removes the emptied slot.
            Runtime::Current().graveyard_.push_back(std::move(*it));
            components_.erase(it);
            return;
        }
    }
}

bool SceneObject::SendNamed(std::string_view method, const std::string& arg, bool requireReceiver) {
    bool received = false;
    size_t count = components_.size();
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsDestroyed() || !c->Type()) continue;
        // The string form wins: a type with both forms gets only that call, and the plain form
        // runs without the argument.
        if (const auto* fn = c->Type()->FindStringMethod(method)) {
            received = true;
            auto call = *fn;
            Runtime::Guard(*c, "named call", [&] { call(*c, arg); });
        } else if (const auto* fn0 = c->Type()->FindMethod(method)) {
            received = true;
            auto call = *fn0;
            Runtime::Guard(*c, "named call", [&] { call(*c); });
        }
    }
    if (!received && requireReceiver)
        Log::Error("[SendNamed] no receiver for " + std::string(method) + " on " + GetName());
    return received;
}

}  // namespace engine
