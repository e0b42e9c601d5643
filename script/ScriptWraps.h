#pragma once
namespace engine::lua {
class Registrar;
class ScriptTypeTable;
}  // namespace engine::lua

// The script registrations of the script host's classes.
void AddScriptWraps(engine::lua::ScriptTypeTable& types);

// Each class's registration routine, defined in the file named beside it.
void LuaManagerWrap(engine::lua::Registrar& r);      // script/LuaManagerWrap.cpp
void LuaActorWrap(engine::lua::Registrar& r);        // script/player/LuaActorWrap.cpp
void LuaGuildWrap(engine::lua::Registrar& r);        // script/player/LuaGuildWrap.cpp
void LuaPlayerWrap(engine::lua::Registrar& r);       // script/player/LuaPlayerWrap.cpp
void RoleControllerWrap(engine::lua::Registrar& r);  // script/player/RoleControllerWrap.cpp
void LuaBehaviourWrap(engine::lua::Registrar& r);    // script/ui/LuaBehaviourWrap.cpp
void PanelManagerWrap(engine::lua::Registrar& r);    // script/ui/PanelManagerWrap.cpp
