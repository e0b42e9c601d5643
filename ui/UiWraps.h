#pragma once
namespace engine::lua {
class ScriptTypeTable;
}  // namespace engine::lua

// The script registrations of the UI library's classes (with those its classes offer beside
// themselves, shell/ClassOffer.h).
void AddUiWraps(engine::lua::ScriptTypeTable& types);
