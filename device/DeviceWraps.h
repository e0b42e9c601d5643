#pragma once
namespace engine::lua {
class ScriptTypeTable;
}

// The script registrations of the device tools, which each class offers beside itself
// (shell/ClassOffer.h).
void AddDeviceWraps(engine::lua::ScriptTypeTable& types);
