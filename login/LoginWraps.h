#pragma once
namespace engine::lua {
class ScriptTypeTable;
}

// The script registrations of the login classes, which each class offers beside itself
// (shell/ClassOffer.h).
void AddLoginWraps(engine::lua::ScriptTypeTable& types);
