/*
 * Fills the registry with the component types offered under "login".
 */
#include "login/LoginComponents.h"

#include "shell/ClassOffer.h"

void RegisterLoginComponents(engine::ComponentRegistry& registry) {
    shell::RegisterOfferedComponents("login", registry);
}
