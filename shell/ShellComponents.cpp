/*
 * Registers the components offered under the library name "shell".
 */
#include "shell/ShellComponents.h"

#include "shell/ClassOffer.h"

void RegisterShellComponents(engine::ComponentRegistry& registry) {
    shell::RegisterOfferedComponents("shell", registry);
}
