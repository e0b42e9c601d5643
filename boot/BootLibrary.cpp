/*
 * Describes boot to the library table; it has no component types to register.
 */
#include "boot/ClientBoot.h"
#include "boot/ScriptDelegates.h"
#include "shell/ClientLibrary.h"

extern constinit const ClientLibrary kBootLibrary{"boot", boot::InstallScriptBinding, nullptr,
                                                  AddScriptDelegates};
