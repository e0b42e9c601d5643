/*
 * Adds the script registrations offered under "login" to the given table.
 */
#include "login/LoginWraps.h"

#include "shell/ClassOffer.h"

void AddLoginWraps(engine::lua::ScriptTypeTable& types) {
    shell::AddOfferedWraps("login", types);
}
