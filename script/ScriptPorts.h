#pragma once
// What the script host reaches above it (shell::Port slots): the binder of the program's classes
// lives in the composition layer, which knows every library.

struct lua_State;

// Registers the program's classes into a new Lua state (the module tree). Without it a state has
// the binding layer's base library only.
class ScriptBinderPort {
  public:
    virtual ~ScriptBinderPort() = default;
    virtual void Bind(lua_State* /*L*/) {}
};
