#pragma once

namespace engine {

class Collider;

// A component that hears of triggers: a component of a scene object that also derives from this
// interface gets the trigger events of its object's colliders (and of the colliders a body on its
// object moves). `other` is the collider on the other side. Events reach every such component
// that is not destroyed, enabled or not, as the physics step (or the end of an overlap) finds
// them; an exception is logged and the others still hear.
class TriggerHandler {
  public:
    virtual ~TriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // Every physics step while the overlap lasts (the step of its enter excluded).
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
