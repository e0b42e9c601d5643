#pragma once
#include "engine/lua/ScriptTypes.h"

// The module tree that scripts see, in its fixed registration order. Every library offers its
// registrations by qualified name (its "...Wraps.cpp"); a name no library offers yet is passed over.
const engine::lua::ScriptModule& ScriptModuleTree();

#include <map>
#include <string>

// The names of the tree that no library offers yet, each with the part of the client that will
// offer it. The boot tests hold this list against the tree and the libraries.
const std::map<std::string, std::string>& WaitingScriptNames();
