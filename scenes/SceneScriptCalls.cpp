/*
 * Runs a script callback for the scenes, skipping one that is unset or dead and logging a standard
 * exception instead of passing it on.
 */
#include "scenes/SceneScriptCalls.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"

void CallSceneScript(const std::shared_ptr<shell::ScriptFunction>& function, const shell::ScriptValues& args,
                     const char* tag, const char* what) {
    if (!function || !function->IsAlive()) return;
    // The parameter is a reference, so the script may reset the caller's pointer during the call;
    // this copy keeps the function alive until it returns.
    const auto keep = function;
    try {
        keep->Call(args);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[") + tag + "] " + what + " failed: " + e.what());
    }
}
