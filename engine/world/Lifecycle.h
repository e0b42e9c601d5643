#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class Runtime;
class Scene;
class SceneObject;
class Transform;

// The one owner of the life of components and objects. Every transition (create, enable, start,
// disable, destroy, activation, attach, death) is written here once; SceneObject, Component,
// Transform and Runtime call these instead of touching each other's state. Hooks run through
// Runtime::Guard, so an exception from one is logged and the transition goes on. Each transition
// also keeps the frame loop's hook lists in step with the component's active-and-enabled state.
class Lifecycle {
  public:
    // Held by every operation that runs hooks. A hook may destroy anything, its own object
    // included; the memory of what dies is kept until the outermost operation returns (or, in a
    // frame, until the frame ends), so no caller up the stack is left holding freed memory.
    class Scope {
      public:
        Scope();  // of the current runtime
        explicit Scope(Runtime& rt);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Runtime& rt_;
    };

    // The start hook, once, for a created, active and enabled component; lists it for its frame
    // hooks.
    static bool Start(Component& c);
    // Sets a component's own enabled flag and runs its enable or disable hook as it applies.
    static void SetEnabled(Component& c, bool enabled);

    // Makes an object with its transform as a root of the active scene.
    static SceneObject* NewObject(std::string name);
    // Adds a component to an object (owner, creation order, registered type, the frame hooks its
    // type overrides) and awakens it when the object is active. A transform of a derived kind
    // replaces the object's transform instead (ReplaceTransform). Returns the component, or none
    // when it was refused or a hook destroyed it before the call returns.
    static Component* Attach(SceneObject& o, std::unique_ptr<Component> c, uint8_t frameHooks);
    // Puts a transform of a derived kind (a rect transform) in the place of an object's plain
    // transform: it takes over the placement, the parent, the children and the sibling place, the
    // old transform is destroyed (its handles read none), and the new one and the children's
    // transforms get their parent-changed hook. None (logged) when the object's transform is
    // already of a derived kind.
    static Transform* ReplaceTransform(SceneObject& o, std::unique_ptr<Transform> t);
    // Applies an object's activation in the hierarchy under a parent in the given state: awakens
    // (or disables, stopping routines) its components, then its children follow.
    static void ApplyActivation(SceneObject& o, bool parentActive);
    // Brings freshly built, inactive trees to life as one batch (see Runtime::ActivateBatch).
    static void ActivateBatch(const std::vector<SceneObject*>& roots, const std::vector<bool>& active);
    // After a transform changed parent: the activation under the new parent, then the hooks of
    // the object, of the old parent and of the new parent.
    static void Reparented(SceneObject& o, Transform* oldParent, Transform* newParent);

    // Placement of objects in scenes: a root of a scene, or none.
    static void MakeRoot(SceneObject& o, Scene& scene);
    static void Unroot(SceneObject& o);
    // The object's transform hears first (a rect follows its new parent), then its components.
    static void NotifyParentChanged(SceneObject& o);
    static void NotifyChildrenChanged(SceneObject& o);

    // Death: a component alone (disable and destroy hooks when asked), or an object with its
    // subtree (disable hooks in pre-order, then destroy hooks in pre-order), or every root of a
    // scene in order. Memory is kept until the runtime frees its dead objects (see Scope).
    static void KillComponent(Runtime& rt, Component& c, bool runHooks);
    static void KillObject(Runtime& rt, SceneObject& o);
    static void KillRoots(Runtime& rt, Scene& scene);

    // A count, for the whole process, of every change of what lies where and what is live: a
    // parent changed, an object's activity, a component's enabled state, a component joined or
    // died. What is worked out from the hierarchy (a canvas's root) is kept while it stays.
    static uint64_t HierarchyChanges() { return hierarchyChanges_; }

  private:
    // The create hook, once per component.
    static void Create(Component& c);
    // The enable hook, when the component is created, enabled, on an active object and not
    // enabled yet; queues its start when it has not started.
    static void Enable(Component& c);
    // Create (when not created yet), then enable: a component coming to life on an active object.
    static void Awaken(Component& c);
    // The disable hook, when the enable hook ran and no disable has followed.
    static void Disable(Component& c);
    // The destroy hook, once, for a created component.
    static void Destroy(Component& c);
    // Sets an object's cached active-in-hierarchy flag and its listed components' state.
    static void SetActiveInHierarchy(SceneObject& o, bool active);

    static inline uint64_t hierarchyChanges_ = 1;  // 0 is no count
};

}  // namespace engine
