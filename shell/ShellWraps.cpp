#include "shell/ShellWraps.h"

#include "shell/ClassOffer.h"

void AddShellWraps(engine::lua::ScriptTypeTable& types) {
    shell::AddOfferedWraps("shell", types);
}
