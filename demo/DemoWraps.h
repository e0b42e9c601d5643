#pragma once

namespace engine::lua {
class ScriptTypeTable;
}

// The script classes of the test and demo scenes, offered by qualified name; each class offers
// itself beside it (shell/ClassOffer.h).
void AddDemoWraps(engine::lua::ScriptTypeTable& types);
