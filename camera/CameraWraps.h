#pragma once
namespace engine::lua {
class ScriptTypeTable;
}

// The script registrations of the camera library's classes, which each class offers beside
// itself (shell/ClassOffer.h).
void AddCameraWraps(engine::lua::ScriptTypeTable& types);
