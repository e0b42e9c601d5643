/*
 * Registers with the script type table the classes offered under "config".
 */
#include "config/ConfigWraps.h"

#include "shell/ClassOffer.h"

void AddConfigWraps(engine::lua::ScriptTypeTable& types) {
    shell::AddOfferedWraps("config", types);
}
