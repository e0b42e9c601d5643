/*
 * Leaves the registration to the shell, which goes by the group name "ui".
 */
#include "ui/UiComponents.h"

#include "shell/ClassOffer.h"

void RegisterUiLibraryComponents(engine::ComponentRegistry& registry) {
    shell::RegisterOfferedComponents("ui", registry);
}
