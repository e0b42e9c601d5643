#pragma once
#include <optional>
#include <string>

#include "engine/lua/ScriptReader.h"

// The program's script reader: refuses server-only scripts and reads every script from the script
// bundles through the resource layer (LuaFileSource). Creating one makes it the current reader.
class LuaLoader : public engine::lua::ScriptReader {
  public:
    LuaLoader();

    std::optional<std::string> ReadFile(const std::string& name) override;
    // Throws ScriptError "can't read {0}: invalid client file" for names ending (ignoring case)
    // with "_GS", "_GC", "_LS", "_C2S" or "_S".
    std::optional<std::string> ReadScriptFile(const std::string& name);

    // False until a loader is created in a process whose pointers are 8 bytes; then true for good.
    static bool Is64BitProcess() { return is64BitProcess_; }

  private:
    inline static bool is64BitProcess_ = false;
};
