/*
 * Hands the component registry InputManager under its class name, with Manager as its base,
 * through an offer object defined at namespace scope.
 */
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/input/InputManager.h"

namespace input_manager_fields {

void RegisterInputManagerComponents(engine::ComponentRegistry& registry) {
    registry.Register<ClientFramework::InputManager>("InputManager").Base("Manager");
}

const shell::ClassOffer kInputManagerOffer{"shell", nullptr, RegisterInputManagerComponents};

}  // namespace input_manager_fields
