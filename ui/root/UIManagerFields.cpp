/*
 * Registers the UIManager component under its own name and offers that registration to the shell
 * under "ui".
 */
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "ui/root/UIManager.h"

namespace ui_manager_fields {

void RegisterUIManagerComponents(engine::ComponentRegistry& registry) {
    registry.Register<UIManager>("UIManager");
}

const shell::ClassOffer kUIManagerOffer{"ui", nullptr, RegisterUIManagerComponents};

}  // namespace ui_manager_fields
