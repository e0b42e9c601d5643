/*
 * Gathers the script library's name and its three set-up routines in one constant.
 */
#include "script/ScriptComponents.h"
#include "script/ScriptServices.h"
#include "script/ScriptWraps.h"
#include "shell/ClientLibrary.h"

// A const object has internal linkage by default; extern makes it visible to other files, and
// constinit rules out run-time initialisation.
extern constinit const ClientLibrary kScriptLibrary{"script", InstallScriptServices, RegisterScriptComponents,
                                                    AddScriptWraps};
