#pragma once
namespace engine::lua {
class ScriptTypeTable;
}

// The script registrations of the scenes and their render effects, which each class offers
// beside itself (shell/ClassOffer.h).
void AddScenesWraps(engine::lua::ScriptTypeTable& types);
