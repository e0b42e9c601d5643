#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

class SceneObject;
class Transform;
struct ComponentType;
class Routine;
class RoutineHandle;

// The hooks the frame loop calls on every active and enabled component in a pass of its own. The
// loop lists a component only for the ones its type overrides (see FrameHooksOf).
enum class FrameHook : uint8_t { FixedStep, Update, LateUpdate, GuiPass };
inline constexpr int kFrameHookCount = 4;
inline constexpr uint8_t kAllFrameHooks = (1u << kFrameHookCount) - 1;
constexpr uint8_t FrameHookBit(FrameHook hook) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(hook));
}

// A part of a scene object. Hooks run in the layer's order: create (inside "add component" when
// the object is active, else at its first activation), enable, start (once, before the first
// update), update, late update (after every update of the frame), fixed step, disable, destroy;
// the application's pause, focus and quit go to components on active objects; the GUI pass runs
// after the cameras have rendered. Update, late update and fixed step run only while the component
// is enabled and its object active in the hierarchy.
class Component : public Object {
  public:
    Component();
    ~Component() override;

    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    // A component's name is its object's name.
    const std::string& GetName() const override;
    void SetName(std::string name) override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool Started() const { return started_; }
    bool Created() const { return created_; }

    // The registered type (none for types never registered).
    const ComponentType* Type() const { return type_; }
    // The registered type name, or the C++ type name when the type was never registered.
    std::string TypeName() const;

    // Routines run on this component: the first step runs inside this call; they end when the
    // component is destroyed or its object deactivated (disabling the component does not stop
    // them). Starting one on an inactive object fails with a logged error.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    // Calls by name on the game clock: the first after delay, then (repeating) every interval.
    // A call never fires inside the call that scheduled it and at most once per frame; pending
    // calls end with the component (disabling it does not cancel them).
    void CallLater(const std::string& name, std::function<void()> fn, float delay);
    void CallRepeating(const std::string& name, std::function<void()> fn, float delay, float interval);
    // The same, calling the method of that name registered for the component's type.
    void CallLater(const std::string& method, float delay);
    void CallRepeating(const std::string& method, float delay, float interval);
    void CancelCalls(const std::string& name);
    void CancelCalls();
    bool IsCalling(const std::string& name) const;
    bool IsCalling() const;

    // Hooks, overridden by concrete components.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppQuit() {}
    virtual void OnGuiPass() {}
    virtual void OnParentChanged() {}
    virtual void OnChildrenChanged() {}

    // Transforms and other data-only components do not take part in the frame hooks.
    virtual bool TakesHooks() const { return true; }
    // Lower runs first within a phase; ties run in creation order.
    int ExecutionOrder() const;

    // Creation order among all components of the runtime.
    uint64_t Sequence() const { return sequence_; }

  private:
    friend class Lifecycle;
    friend class Runtime;  // the frame hook lists
    SceneObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    uint64_t sequence_ = 0;
    int listedOrder_ = 0;                  // the execution order it was listed under
    uint8_t frameHooks_ = kAllFrameHooks;  // the frame hooks its type overrides
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // the enable hook ran and no disable has followed
    bool inUpdateList_ = false;  // listed for its frame hooks (from its start to its death)
    bool dying_ = false;
};

// The frame hooks that T overrides, found at compile time: a hook that T inherits from Component
// has Component's member type. A hook T hides from view (private, overloaded) counts as overridden.
template <class T>
constexpr uint8_t FrameHooksOf() {
    using Hook = void (Component::*)();
    uint8_t hooks = 0;
    if (!requires {
            { &T::OnFixedStep } -> std::same_as<Hook>;
        })
        hooks |= FrameHookBit(FrameHook::FixedStep);
    if (!requires {
            { &T::OnUpdate } -> std::same_as<Hook>;
        })
        hooks |= FrameHookBit(FrameHook::Update);
    if (!requires {
            { &T::OnLateUpdate } -> std::same_as<Hook>;
        })
        hooks |= FrameHookBit(FrameHook::LateUpdate);
    if (!requires {
            { &T::OnGuiPass } -> std::same_as<Hook>;
        })
        hooks |= FrameHookBit(FrameHook::GuiPass);
    return hooks;
}

}  // namespace engine
