#pragma once

namespace engine::lua {
class ScriptTypeTable;
}

// The tween library's script classes (module Brenlow), offered by qualified name; each class
// offers itself beside it (shell/ClassOffer.h).
void AddTweenWraps(engine::lua::ScriptTypeTable& types);
