/*
 * Offers AppView to the component registry, with View named as its base, and brings no script
 * surface.
 */
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/framework/AppView.h"

namespace app_view_fields {

void RegisterAppViewComponents(engine::ComponentRegistry& registry) {
    registry.Register<AppView>("AppView").Base("View");
}

const shell::ClassOffer kAppViewOffer{"shell", nullptr, RegisterAppViewComponents};

}  // namespace app_view_fields
