/*
 * Registers the loading panel's component by name; it binds no references, since the class has no
 * fields to fill.
 */
#include "engine/world/ComponentRegistry.h"
#include "login/panels/UI_Loading_Update.h"
#include "shell/ClassOffer.h"

namespace ui_loading_update_fields {

void RegisterUI_Loading_UpdateComponents(engine::ComponentRegistry& registry) {
    registry.Register<UI_Loading_Update>("UI_Loading_Update");
}

const shell::ClassOffer kUI_Loading_UpdateOffer{"login", nullptr, RegisterUI_Loading_UpdateComponents};

}  // namespace ui_loading_update_fields
