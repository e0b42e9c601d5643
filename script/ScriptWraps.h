#pragma once
namespace engine::lua {
class ScriptTypeTable;
}

// The script registrations of the script host's classes, which each class offers beside itself
// (shell/ClassOffer.h), and the helpers' accessors of the player and the guild.
void AddScriptWraps(engine::lua::ScriptTypeTable& types);
