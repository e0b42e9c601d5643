/*
 * Passes a global event to the sink if one is set, otherwise to the scripts.
 */
#include "login/LoginScriptEvents.h"

#include "shell/Util.h"

void LoginScriptEvents::OnGlobalEvent(const shell::ScriptValues& args) {
    if (sink) {
        sink(args);
        return;
    }
    Util::CallMethod("EventManager", "OnGlobalEvent", args);
}
