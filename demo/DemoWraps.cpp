/*
 * Hands the script type table to the offers made under "demo".
 */
#include "demo/DemoWraps.h"

#include "shell/ClassOffer.h"

void AddDemoWraps(engine::lua::ScriptTypeTable& types) {
    shell::AddOfferedWraps("demo", types);
}
