/*
 * Registers the components that classes offered under the library name "script".
 */
#include "script/ScriptComponents.h"

#include "shell/ClassOffer.h"

void RegisterScriptComponents(engine::ComponentRegistry& registry) {
    shell::RegisterOfferedComponents("script", registry);
}
