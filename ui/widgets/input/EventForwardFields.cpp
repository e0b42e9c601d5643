/*
 * Registers the target, mode and hold time of EventForward as component fields; SuccessAction, a
 * std::function, is left out and has to be set by code.
 */
#include "engine/world/ComponentFields.h"
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/input/EventForward.h"

namespace event_forward_fields {

void RegisterEventForwardComponents(engine::ComponentRegistry& registry) {
    using engine::fields::Member;
    registry.Register<EventForward>("EventForward")
        .Ref("Target", &EventForward::Target)
        .Field(Member("EventType", &EventForward::EventType))
        .Field(Member("PressTime", &EventForward::PressTime));
}

// No Lua wrap is given, so the offer carries the registration alone.
const shell::ClassOffer kEventForwardOffer{"ui", nullptr, RegisterEventForwardComponents};

}  // namespace event_forward_fields
