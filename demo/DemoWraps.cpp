#include "demo/DemoWraps.h"

#include "engine/lua/ScriptTypes.h"

void AddDemoWraps(engine::lua::ScriptTypeTable& types) {
    types.Add("TestBattle", TestBattleWrap);
}
