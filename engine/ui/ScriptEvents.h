#pragma once
#include "engine/base/Error.h"
#include "engine/base/Event.h"
#include "engine/world/Component.h"

namespace engine {

// A control's event as scripts hold it: the event inside its component, usable while the
// component lives (afterwards every call is refused with an error).
class ScriptEventBase {
  public:
    virtual ~ScriptEventBase() = default;
    virtual void RemoveAllListeners() = 0;
    // The stored listeners (those a template gave the event).
    virtual int GetPersistentEventCount() const = 0;
};

template <class... A>
class ScriptEvent : public ScriptEventBase {
  public:
    ScriptEvent() = default;
    ScriptEvent(Component& owner, Event<A...>& event) : owner_(&owner), event_(&event) {}

    Event<A...>& Get() const {
        if (!owner_) throw Error("the control of this event was destroyed");
        return *event_;
    }
    void RemoveAllListeners() override { Get().RemoveAllListeners(); }
    int GetPersistentEventCount() const override { return static_cast<int>(Get().StoredListeners().size()); }
    void Invoke(A... args) { Get().Invoke(args...); }

  private:
    Handle<Component> owner_;
    Event<A...>* event_ = nullptr;
};

// The nested event classes of the controls, as scripts name them.
struct ButtonClickedEvent : ScriptEvent<> {
    using ScriptEvent::ScriptEvent;
};
struct ToggleEvent : ScriptEvent<bool> {
    using ScriptEvent::ScriptEvent;
};
struct SliderEvent : ScriptEvent<float> {
    using ScriptEvent::ScriptEvent;
};

}  // namespace engine
