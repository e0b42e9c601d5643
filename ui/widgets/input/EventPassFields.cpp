/*
 * Registers EventPass by name, with no fields because the class declares none, and offers it
 * without a Lua wrap.
 */
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/widgets/input/EventPass.h"

namespace event_pass_fields {

void RegisterEventPassComponents(engine::ComponentRegistry& registry) {
    registry.Register<EventPass>("EventPass");
}

const shell::ClassOffer kEventPassOffer{"ui", nullptr, RegisterEventPassComponents};

}  // namespace event_pass_fields
