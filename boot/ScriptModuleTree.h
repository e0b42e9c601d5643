#pragma once
#include "engine/lua/ScriptTypes.h"

// The module tree that scripts see, in its fixed registration order. Every library offers its
// registrations by qualified name (its "...Wraps.cpp"); a name no library offers yet is passed over.
const engine::lua::ScriptModule& ScriptModuleTree();
