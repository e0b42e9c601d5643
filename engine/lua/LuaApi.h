#pragma once
// The LuaJIT C API, in one place.
#include <lua.hpp>
