#pragma once
#include "shell/ScriptValue.h"

class LuaPlayer;
class LuaGuild;

// The player's and guild's script proxies as arguments of script calls (defined beside their
// registrations, where the binding layer is known).
shell::ScriptValue ProxyScriptValue(LuaPlayer& proxy);
shell::ScriptValue ProxyScriptValue(LuaGuild& proxy);
