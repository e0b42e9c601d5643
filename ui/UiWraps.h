#pragma once
namespace engine::lua {
class ScriptTypeTable;
class Registrar;
}  // namespace engine::lua

// The script registrations of the UI library's classes.
void AddUiWraps(engine::lua::ScriptTypeTable& types);

void AtlasWrap(engine::lua::Registrar& r);    // ui/atlas/AtlasWrap.cpp
void UIToolsWrap(engine::lua::Registrar& r);  // ui/tools/UIToolsWrap.cpp
void UIRuntimeAtlasWrap(engine::lua::Registrar& r);  // ui/atlas/UIRuntimeAtlasWrap.cpp
