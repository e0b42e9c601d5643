/*
 * Adds the script wraps offered under "scenes" to the type table.
 */
#include "scenes/ScenesWraps.h"

#include "shell/ClassOffer.h"

void AddScenesWraps(engine::lua::ScriptTypeTable& types) {
    shell::AddOfferedWraps("scenes", types);
}
