/*
 * Registers GameManager as a component with "Manager" as its base, and hands that function over in
 * a ClassOffer.
 */
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"
#include "shell/game/GameManager.h"

namespace game_manager_fields {

void RegisterGameManagerComponents(engine::ComponentRegistry& registry) {
    registry.Register<ClientFramework::GameManager>("GameManager").Base("Manager");
}

const shell::ClassOffer kGameManagerOffer{"shell", nullptr, RegisterGameManagerComponents};

}  // namespace game_manager_fields
