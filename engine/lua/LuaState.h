#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaApi.h"
#include "engine/lua/LuaRef.h"
#include "engine/lua/LuaValue.h"
#include "engine/lua/ScriptError.h"

namespace engine::lua {

// One Lua state of the layer: the standard libraries (with `debug`), the `Debug` log table, the
// script reader as the only file searcher, and the native modules on request. Every script file
// (`require`, `dofile`, `loadfile`, DoFile) is read through ScriptReader::Instance(): the searchers
// of package.path and package.cpath (the current folder, the system's module folders, C loaders)
// are removed, and `require` of a native module gives the table the state opened.
class LuaState {
  public:
    LuaState();
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    // The layer's state that owns L (a state or one of its threads), or nullptr.
    static LuaState* From(lua_State* L);

    bool IsOpen() const { return L_ != nullptr; }
    // Closes the state; every reference into it reads as released from then on.
    void Dispose();
    lua_State* L() const { return L_; }
    const std::shared_ptr<StateCore>& Core() const { return core_; }

    // Opens the native modules, in order: pb, lpeg, bit, socket.core, protobuf.c, then cjson and
    // cjson.safe stored in the loaded-modules table; each is in that table under the name `require`
    // knows it by. Leaves that table on the stack.
    void OpenLibraries();
    void SetTop(int top) { lua_settop(L_, top); }
    // A loose-file search directory of the current reader.
    void AddSearchPath(const std::string& directory);
    // Runs the layer's base script library ("Engine/Init", read through the reader).
    void Start();

    // Running code. Errors (syntax, run time, refused or missing files) throw ScriptError with the
    // message and the traceback.
    void DoFile(const std::string& name);
    void DoString(std::string_view chunk, const std::string& chunkName = "LuaState");
    void Require(const std::string& name);
    // Requires a module and returns what it gave (a reference; none for nil).
    LuaRef RequireValue(const std::string& name);
    // Calls a function with values in protected mode; throws ScriptError on failure.
    std::vector<LuaValue> Call(const LuaFunction& fn, const std::vector<LuaValue>& args = {});
    // Calls table[name](table); throws ScriptError on failure (and for a missing function).
    void CallOnSelf(const LuaTable& table, const char* name);
    // A global function by name, or a dotted path through tables ("Game.Clear"); none when missing.
    LuaFunction GetFunction(std::string_view name) const;
    LuaTable GetTable(std::string_view name) const;
    // One full collection cycle.
    void FullGC();
    size_t HeapBytes() const;

    // Calls the function at the top of the stack below nargs arguments in protected mode with a
    // traceback; throws ScriptError on failure. Results are left on the stack (nresults or LUA_MULTRET).
    static void PCall(lua_State* L, int nargs, int nresults);
    // Pushes the message handler PCall runs under (the message with the traceback).
    static void PushErrorHandler(lua_State* L);

    // Stopping scripts that do not return (an interrupt, the end of a timed run). Interrupt makes
    // the Lua code running in every open state, and any that runs later, fail with the message (a
    // hook raises it at every instruction, so a script that catches it meets it again at once) until
    // ClearInterrupt. Interrupt may be called from any thread while a state runs; the message must
    // outlive the interrupt. Clear it on the main thread before running scripts again.
    static void Interrupt(const char* message);
    static void ClearInterrupt();
    static bool InterruptPending();
    // From now on new states run in the interpreter only: a hook cannot reach a loop that the JIT
    // compiled, so a program that must be able to interrupt its scripts turns the JIT off.
    static void UseInterpreterOnly();

  private:
    void LoadBuffer(std::string_view bytes, const std::string& chunkName);
    lua_State* L_ = nullptr;
    std::shared_ptr<StateCore> core_;
};

// The core of the layer's state that owns L (empty when none).
std::weak_ptr<StateCore> CoreOf(lua_State* L);

}  // namespace engine::lua
