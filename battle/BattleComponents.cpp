/*
 * Passes the registry on to the class offers filed under the name "battle".
 */
#include "battle/BattleComponents.h"

#include "shell/ClassOffer.h"

void RegisterBattleComponents(engine::ComponentRegistry& registry) {
    shell::RegisterOfferedComponents("battle", registry);
}
