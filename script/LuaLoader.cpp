/*
 * Reads scripts for the Lua layer. A name is first checked against the server-only endings, then
 * goes to the installed LuaFileSource in bundle mode or to a loose file otherwise.
 */
#include "script/LuaLoader.h"

#include <cctype>

#include "engine/lua/ScriptError.h"
#include "script/LuaFileSource.h"

namespace {
bool EndsWithIgnoringCase(const std::string& s, const char* end) {
    std::string e = end;
    // Keeps the index arithmetic below from wrapping when the name is shorter than the ending.
    if (s.size() < e.size()) return false;
    for (size_t i = 0; i < e.size(); ++i) {
        // std::tolower is undefined for negative char values, hence the unsigned conversion.
        unsigned char a = static_cast<unsigned char>(s[s.size() - e.size() + i]);
        unsigned char b = static_cast<unsigned char>(e[i]);
        if (std::tolower(a) != std::tolower(b)) return false;
    }
    return true;
}
}  // namespace

LuaLoader::LuaLoader() {
    bundleMode = true;
    if (sizeof(void*) == 8) is64BitProcess_ = true;
}

std::optional<std::string> LuaLoader::ReadFile(const std::string& name) {
    return ReadScriptFile(name);
}

std::optional<std::string> LuaLoader::ReadScriptFile(const std::string& name) {
    for (const char* ending : {"_GS", "_GC", "_LS", "_C2S", "_S"})
        if (EndsWithIgnoringCase(name, ending))
            throw engine::lua::ScriptError("can't read " + name + ": invalid client file");
    if (bundleMode) {
        LuaFileSource* source = LuaFileSource::Current();
        // A missing source and a missing script look the same to the caller: both give nullopt.
        return source ? source->LoadLuaFile(name) : std::nullopt;
    }
    return ReadLooseFile(name);
}
