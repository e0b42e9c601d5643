#pragma once
namespace engine::lua {
class ScriptTypeTable;
}

// The script registrations of the configuration, localisation and cipher classes, which each
// class offers beside itself (shell/ClassOffer.h).
void AddConfigWraps(engine::lua::ScriptTypeTable& types);
