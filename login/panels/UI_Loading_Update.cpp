#include "login/panels/UI_Loading_Update.h"

#include "engine/world/SceneObject.h"
#include "shell/Util.h"

// The results of the script are not used; a script error is logged by the Lua host.
void UI_Loading_Update::OnUpdate() {
    Util::CallMethod(Owner().GetName(), "Update");
}

void UI_Loading_Update::OnDisable() {
    Util::CallMethod(Owner().GetName(), "Close");
}
