#pragma once
#include "engine/ui/EventHandlers.h"

namespace engine {

class BaseEventData;
class SceneObject;

// Handing an event of one kind to objects. An object "has a handler" of a kind when one of its
// active and enabled components implements that kind's handler interface. A handler that throws
// is logged with its component's name and the delivery goes on with the next one.
class ExecuteEvents {
  public:
    // Runs the handlers of that kind on the object's own components, in component order; whether
    // any ran. The event data must be a PointerEventData for the pointer kinds.
    static bool Deliver(SceneObject* target, BaseEventData& data, EventKind kind);
    // Runs them on the first object from the target upward that has a handler of that kind; that
    // object, or none.
    static SceneObject* DeliverUp(SceneObject* target, BaseEventData& data, EventKind kind);
    // The object DeliverUp would run the handlers on, without running them.
    static SceneObject* Receiver(SceneObject* target, EventKind kind);
    static bool HasHandler(const SceneObject& target, EventKind kind);
};

}  // namespace engine
