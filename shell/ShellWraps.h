#pragma once
namespace engine::lua {
class Registrar;
class ScriptTypeTable;
}  // namespace engine::lua

// The script registrations of the shell's classes.
void AddShellWraps(engine::lua::ScriptTypeTable& types);

// Each class's registration routine, defined in the file named beside it.
void AppConstWrap(engine::lua::Registrar& r);             // shell/AppConstWrap.cpp
void LuaHelperWrap(engine::lua::Registrar& r);            // shell/LuaHelperWrap.cpp
void FloatTypeWrap(engine::lua::Registrar& r);            // shell/FloatTypeWrap.cpp
void UtilWrap(engine::lua::Registrar& r);                 // shell/UtilWrap.cpp
void HighLightHelperWrap(engine::lua::Registrar& r);      // shell/display/HighLightHelperWrap.cpp
void DownloadManagerWrap(engine::lua::Registrar& r);      // shell/download/DownloadManagerWrap.cpp
void GameManagerWrap(engine::lua::Registrar& r);          // shell/game/GameManagerWrap.cpp
void GameModuleWrap(engine::lua::Registrar& r);           // shell/game/GameModuleWrap.cpp
void PackageCustomCfgMgrWrap(engine::lua::Registrar& r);  // shell/package/PackageCustomCfgMgrWrap.cpp
void DelayLuaFunWrap(engine::lua::Registrar& r);          // shell/timers/DelayLuaFunWrap.cpp
