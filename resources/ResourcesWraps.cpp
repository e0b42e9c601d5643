/*
 * Adds the script wraps offered under the library name "resources".
 */
#include "resources/ResourcesWraps.h"

#include "shell/ClassOffer.h"

void AddResourcesWraps(engine::lua::ScriptTypeTable& types) {
    shell::AddOfferedWraps("resources", types);
}
