/*
 * Carries out the work of a scene object that depends on the runtime, the type registry or its
 * place in the hierarchy. Creation, attachment and activation go through Lifecycle, while scene
 * and parent are read through the transform on demand. Components can be added, found and called
 * by registered name; an unknown type name gives null, whereas an undefined tag throws.
 */
#include "engine/world/SceneObject.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/world/Lifecycle.h"
#include "engine/world/Runtime.h"
#include "engine/world/Scene.h"
#include "engine/world/TagsAndLayers.h"
#include "engine/world/Transform.h"

namespace engine {

SceneObject::SceneObject() = default;
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name) {
    return Lifecycle::NewObject(std::move(name));
}

// Climbs to the topmost transform because only a root's scene_ counts; a child's own field is not
// consulted.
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

// A root counts as having an active parent. Under an inactive parent, SetActive(true) stores the
// flag but passes false on to Lifecycle.
void SceneObject::SetActive(bool active) {
    if (IsDestroyed() || activeSelf_ == active) return;
    activeSelf_ = active;
    SceneObject* parent = ParentObject();
    Lifecycle::ApplyActivation(*this, parent ? parent->activeInHierarchy_ : true);
}

Component* SceneObject::Attach(std::unique_ptr<Component> component, uint8_t frameHooks) {
    return Lifecycle::Attach(*this, std::move(component), frameHooks);
}

Component* SceneObject::Add(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Get().Find(typeName);
    if (!type || !type->factory) {
        Log::Error("Can't add component '" + std::string(typeName) + "': no such component type");
        return nullptr;
    }
    return Attach(type->factory(), type->frameHooks);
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

bool SceneObject::SendNamed(std::string_view method, const std::string& arg, bool requireReceiver) {
    Lifecycle::Scope scope;  // a receiver may destroy this object
    bool received = false;
    size_t count = components_.size();
    // The count is taken before any call, so a component that a receiver adds is not called: with
    // two at the start, index 2 is left out. The second bound covers a list that shrinks
    // meanwhile.
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->IsDestroyed() || !c->Type()) continue;
        // The string form wins over the form without arguments, so a component gets at most one
        // call. A call that throws still counts as received.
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
