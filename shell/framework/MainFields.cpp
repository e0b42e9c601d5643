/*
 * Registers Main, under its name without the namespace, and LazyMain, whose two handles are
 * exposed by field name so that a scene can assign them.
 */
#include "engine/world/ComponentRegistry.h"
#include "engine/world/SceneObject.h"
#include "shell/ClassOffer.h"
#include "shell/framework/Main.h"

namespace main_fields {

void RegisterMainComponents(engine::ComponentRegistry& registry) {
    registry.Register<ClientFramework::Main>("Main");
    registry.Register<LazyMain>("LazyMain")
        .Ref("gameManager", &LazyMain::gameManager)
        .Ref("skillObj", &LazyMain::skillObj);
}

const shell::ClassOffer kMainOffer{"shell", nullptr, RegisterMainComponents};

}  // namespace main_fields
