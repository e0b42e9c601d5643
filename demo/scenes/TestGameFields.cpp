/*
 * Registers TestGame as a component with no fields and offers that registration to the shell under
 * "demo".
 */
#include "demo/scenes/TestGame.h"
#include "engine/world/ComponentRegistry.h"
#include "shell/ClassOffer.h"

namespace test_game_fields {

void RegisterTestGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<TestGame>("TestGame");
}

const shell::ClassOffer kTestGameOffer{"demo", nullptr, RegisterTestGameComponents};

}  // namespace test_game_fields
