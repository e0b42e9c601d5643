#pragma once

namespace engine::lua {
class Registrar;
class ScriptTypeTable;
}  // namespace engine::lua

// The script classes of the test and demo scenes, offered by qualified name.
void AddDemoWraps(engine::lua::ScriptTypeTable& types);

void TestBattleWrap(engine::lua::Registrar& r);
