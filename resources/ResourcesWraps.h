#pragma once
namespace engine::lua {
class ScriptTypeTable;
}

// The script registrations of the resource classes, which each class offers beside itself
// (shell/ClassOffer.h).
void AddResourcesWraps(engine::lua::ScriptTypeTable& types);
