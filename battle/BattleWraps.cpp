/*
 * Adds the script classes offered under the name "battle" to the table.
 */
#include "battle/BattleWraps.h"

#include "shell/ClassOffer.h"

void AddBattleWraps(engine::lua::ScriptTypeTable& types) {
    shell::AddOfferedWraps("battle", types);
}
