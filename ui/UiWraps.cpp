#include "ui/UiWraps.h"

#include "engine/lua/ScriptTypes.h"
#include "shell/ClassOffer.h"

using namespace engine::lua;

void AddUiWraps(ScriptTypeTable& types) {
    shell::AddOfferedWraps("ui", types);
}
