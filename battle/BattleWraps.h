#pragma once

namespace engine::lua {
class ScriptTypeTable;
}

// The script classes of the battle, actor and cut-scene library, offered by qualified name; each
// class offers itself beside it (shell/ClassOffer.h).
void AddBattleWraps(engine::lua::ScriptTypeTable& types);
